#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/ButtonBinding.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

// A UI element that calls its listeners when clicked: pressed and released on it.
class Button final : public Component, public PointerClickHandler {
  public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;  // set with the scene

    // A listener of code, called after the scene's bindings. Copies of a template do not get it.
    void AddListener(std::function<void()> listener);

    // What a click does: unless the button is switched off or not interactable, writes "click"
    // to the trace and calls the bindings in order, then the code's listeners.
    void Click();
    void OnPointerClick(const PointerEvent& event) override;

  private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
