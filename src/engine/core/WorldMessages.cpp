// Messages by name: SendMessage and Invoke.
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

bool World::SendMessage(GameObject& target, std::string_view name, const MessageArg& arg,
                        SendMode mode) {
    bool received = false;
    Ref<GameObject> keep(&target);
    // Fixed before the first call: with two components, a third that a call appends does not get
    // this message.
    const size_t count = target.components_.size();
    // A call may free the target; keep is then null, so it is tested before components_ is read
    // again.
    for (size_t i = 0; i < count && keep && i < target.components_.size(); ++i) {
        Component& c = *target.components_[i];
        if (c.type_ == nullptr) {
            continue;
        }
        if (const MethodInfo* method = c.type_->FindMethod(name)) {
            method->call(&c, arg);
            received = true;
        }
    }
    // A target freed by a call has received set, so name_ is not read here.
    if (!received && mode == SendMode::RequireReceiver) {
        log().Write("SendMessage " + std::string(name) + " has no receiver! (object \"" +
                    target.name_ + "\")");
    }
    return received;
}

// Unlike SendMessage, logs nothing when the operation is missing; only the false result tells.
bool World::Invoke(Component& component, std::string_view name, const MessageArg& arg) {
    if (component.type_ == nullptr) {
        return false;
    }
    const MethodInfo* method = component.type_->FindMethod(name);
    if (method == nullptr) {
        return false;
    }
    method->call(&component, arg);
    return true;
}

}  // namespace engine
