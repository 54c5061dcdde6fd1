#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

// Registers a scene controller as the single instance of its class. A second one destroys its
// own scene object and returns false, and its set-up stops there.
template <class T>
bool RegisterSingleInstance(engine::Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        self.world().Destroy(self.gameObject());
        return false;
    }
    instance.Reset(&self);
    return true;
}

}  // namespace game
