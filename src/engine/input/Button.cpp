#include "engine/input/Button.h"

#include "engine/core/World.h"
#include "engine/input/detail/InputTrace.h"

namespace engine {

void Button::AddListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    Click();
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) {
        return;
    }
    World& w = world();
    TraceInputObject(w, "click", gameObject());
    // A listener may change the bindings: the click calls what was bound when it happened.
    // (Destruction waits for the end of the frame, so this button outlives the calls.)
    const std::vector<ButtonBinding> bindings = onClick;
    const auto listeners = listeners_;
    for (const ButtonBinding& binding : bindings) {
        InvokeButtonBinding(w, binding, gameObject());
    }
    for (const auto& listener : listeners) {
        listener();
    }
}

}  // namespace engine
