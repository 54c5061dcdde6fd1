#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// A dialog that offers a rewarded ad: OK closes it and, when an ad is ready, shows it 0.9 s after
// the press; with none ready it opens the no-gift box 0.1 s after the press. The ad's callback is
// the scene controller's "IncreateRuby", so a gift-box ad grants the same 100 gold as the gift
// buttons.
class GiftBox : public engine::Component {
  public:
    engine::Ref<engine::GameObject> NoGiftBox;  // "no gift now"; animator bool "show"
    std::string sceneName = "Menu";             // not used by the dialog's operations

    const std::string& SceneName() const { return sceneName; }
    void SetSceneName(std::string name) { sceneName = std::move(name); }

    void OkClick();
    void CancelClick();
    void NoGift();
    // Closes the no-gift box; reached by name only.
    void NoGiftOK();

  private:
    engine::Routine OkIE();
};

}  // namespace game
