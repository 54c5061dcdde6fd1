#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class GameObject;
}

namespace game {

// The exit confirmation of the home screen, on a dialog with the animator bool "show".
class ExitDialog : public engine::Component {
  public:
    // Closes the dialog and opens the exit scene "Finish".
    void OkClick();
    void CancelClick();
};

// The popup that confirms a received gift, in the home and the battle scene. Its OK closes it
// and lets whichever scene controller exists take the gift in.
class Popup : public engine::Component {
  public:
    void OkClick();
};

// Opens and closes the dialog it sits on, for buttons of the scene that open a dialog no
// controller opens (the home screen's gift chest).
class MenuPanel : public engine::Component {
  public:
    void Open();
    void Close();
};

// A shade over the screen behind the dialogs: shown while any of them is open (its animator bool
// "show" is on), so that a press beside an open dialog reaches nothing beneath it.
class DialogShade : public engine::Component {
  public:
    engine::Ref<engine::GameObject> shade;
    std::vector<engine::Ref<engine::GameObject>> dialogs;

    void LateUpdate() override;
};

// A pressable scene object: pressed and released on it, it delivers "PlayClick" by name to
// MainUI (a receiver is required). Works on a world collider and on a UI element alike.
class PlayButton : public engine::Component, public engine::PointerClickHandler {
  public:
    engine::Ref<engine::GameObject> MainUI;

    void OnMouseUpAsButton() override;
    void OnPointerClick(const engine::PointerEvent& event) override;

  private:
    void Forward();
};

}  // namespace game
