#pragma once

#include <string>

#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/data/Reflect.h"

namespace engine {

class GameObject;
class World;

// The argument a binding passes: a number, true/false or a text, or nothing.
struct BindingArgument {
    MessageArg value;
};

// One listener of a button, set with the scene: a named operation of a component of an object,
//   {"target": "Canvas/Home", "component": "HomeManager", "method": "PlayGame", "argument": 2}
// "component": "GameObject" with "method": "SetActive" shows or hides the target itself.
struct ButtonBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    BindingArgument argument;
};

// Reads the binding's fields and checks them once its object tree is built: the component type
// exists and has the operation, the argument suits it, and the target carries such a component.
void CheckButtonBinding(ButtonBinding& binding, LoadContext& ctx);
// Calls the bound operation. A target or component that has gone since is written to the log.
void InvokeButtonBinding(World& world, const ButtonBinding& binding, const GameObject& button);

template <>
struct FieldCodec<BindingArgument> {
    static constexpr bool kHasRefs = false;
    static void Load(BindingArgument& out, LoadContext& ctx);
    static void Remap(BindingArgument&, const CloneMap&) {}
};

// A record with a handle: copies of a template get their bindings pointed at the copies.
template <>
struct FieldCodec<ButtonBinding> {
    static constexpr bool kHasRefs = true;
    static void Load(ButtonBinding& out, LoadContext& ctx) {
        ctx.LoadRecord(&out, typeid(ButtonBinding));
    }
    static void Remap(ButtonBinding& binding, const CloneMap& map) {
        FieldCodec<Ref<GameObject>>::Remap(binding.target, map);
    }
};

}  // namespace engine
