#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

// The components of an object that implement a pointer interface and may take a notification
// now (enabled, object active), as handles: a notification may destroy what comes after it.
template <class Handler>
std::vector<Ref<Component>> PointerHandlersOf(const GameObject& object) {
    std::vector<Ref<Component>> found;
    for (const auto& c : object.components()) {
        if (dynamic_cast<Handler*>(c.get()) != nullptr && c->isActiveAndEnabled()) {
            found.emplace_back(c.get());
        }
    }
    return found;
}

template <class Handler>
bool HasPointerHandler(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (dynamic_cast<Handler*>(c.get()) != nullptr && c->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The nearest object, from element up through its ancestors, that has a handler of the kind.
template <class Handler>
GameObject* FindPointerHandler(GameObject* element) {
    for (GameObject* o = element; o != nullptr;) {
        if (HasPointerHandler<Handler>(*o)) {
            return o;
        }
        Transform* parent = o->transform().parent();
        o = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

// Calls notify on each handler of the kind on the object. Returns whether any took it.
template <class Handler, class Notify>
bool NotifyPointerHandlers(const GameObject& object, Notify&& notify) {
    bool notified = false;
    for (const Ref<Component>& ref : PointerHandlersOf<Handler>(object)) {
        if (Component* c = ref.get(); c != nullptr && c->isActiveAndEnabled()) {
            notify(dynamic_cast<Handler&>(*c));
            notified = true;
        }
    }
    return notified;
}

}  // namespace engine
