/*
 * Turns a button's click binding from scene JSON into a checked record, and later into a call.
 * Loading decodes the argument by its JSON type, then the check compares the names and the
 * argument with the type registry and defers the test of the target's components until objects can
 * be found. A click looks up target, type and component anew, and a miss goes to the world's log
 * instead of stopping the other bindings. Loading and calling use the same component search and
 * the same special name for the object itself, so both must change together.
 */
#include "engine/input/ButtonBinding.h"

#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/LoadContext.h"
#include "engine/input/detail/InputTrace.h"

namespace engine {

namespace {

// The one component name that is not looked up in the type registry. The load check and the call
// both compare with it.
constexpr std::string_view kObjectOperations = "GameObject";

const char* ArgumentKindName(MethodInfo::Arg kind) {
    switch (kind) {
        case MethodInfo::Arg::None:
            return "no argument";
        case MethodInfo::Arg::Int:
            return "an integer";
        case MethodInfo::Arg::Float:
            return "a number";
        case MethodInfo::Arg::Bool:
            return "true or false";
        case MethodInfo::Arg::String:
            return "a text";
        case MethodInfo::Arg::Object:
            return "an object";
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return "an argument";
}

// Tells whether a decoded JSON value may be passed to an operation of the given kind. A missing or
// null argument fits every kind but Object, so an Int operation may be bound without one.
bool BindingArgumentFits(MethodInfo::Arg kind, const MessageArg& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return kind != MethodInfo::Arg::Object;
    }
    switch (kind) {
        case MethodInfo::Arg::None:
        // No JSON value can stand for an object, and an operation without argument refuses any
        // value given.
        case MethodInfo::Arg::Object:
            return false;
        case MethodInfo::Arg::Int:
            return std::holds_alternative<int>(value);
        case MethodInfo::Arg::Float:
            // Whole numbers are decoded as int, so a Float operation must take both: 2 and 2.5 fit
            // it, while an Int operation refuses 2.5.
            return std::holds_alternative<int>(value) || std::holds_alternative<float>(value);
        case MethodInfo::Arg::Bool:
            return std::holds_alternative<bool>(value);
        case MethodInfo::Arg::String:
            return std::holds_alternative<std::string>(value);
    }
    return false;
}

// Returns the first component, in the object's own order, whose type passes IsA for the given one,
// or null. With several matches the later ones are never called by a binding.
Component* BoundComponentOf(const GameObject& target, const TypeInfo& type) {
    for (const auto& c : target.components()) {
        if (c->type() != nullptr && c->type()->IsA(type)) {
            return c.get();
        }
    }
    return nullptr;
}

// Fails at the member when the binding has it, else at the binding.
[[noreturn]] void FailBindingAt(LoadContext& ctx, const char* member, const std::string& message) {
    // Fail does not return, so the call at the binding itself is reached only when the member is
    // absent and has no position to name.
    if (ctx.value().contains(member)) {
        ctx.InMember(member, [&] { ctx.Fail(message); });
    }
    ctx.Fail(message);
}

}  // namespace

void FieldCodec<BindingArgument>::Load(BindingArgument& out, LoadContext& ctx) {
    const Json& v = ctx.value();
    if (v.is_null()) {
        out.value = std::monostate{};
    } else if (v.is_boolean()) {
        out.value = v.get<bool>();
    } else if (v.is_number_integer()) {
        int32_t i = 0;
        LoadValue(i, ctx);
        out.value = static_cast<int>(i);
    } else if (v.is_number()) {
        // Integers must be tested first because is_number() holds for them too: 2 has become an
        // int above, while 2.0 becomes a float here.
        out.value = v.get<float>();
    } else if (v.is_string()) {
        out.value = v.get<std::string>();
    } else {
        ctx.Fail("expected a number, true/false or a text, found " + ctx.Kind());
    }
}

// Checks run from names to argument to target, and each failAt leaves by exception, so the later
// steps may use what the earlier ones found without testing it again.
void CheckButtonBinding(ButtonBinding& binding, LoadContext& ctx) {
    const Json& record = ctx.value();
    const auto failAt = [&](const char* member, const std::string& message) {
        FailBindingAt(ctx, member, message);
    };
    if (binding.component.empty()) {
        failAt("component", "a click binding names the component type whose operation it calls");
    }
    if (binding.method.empty()) {
        failAt("method", "a click binding names the operation it calls");
    }

    // Bool is the kind SetActive takes, so true fits and 1 is refused; a registered method
    // replaces it below. A type that stays null marks a binding to the object itself.
    MethodInfo::Arg kind = MethodInfo::Arg::Bool;
    const TypeInfo* type = nullptr;
    if (binding.component == kObjectOperations) {
        if (binding.method != "SetActive") {
            failAt("method", "GameObject has no operation \"" + binding.method +
                                 "\" (a click binding can call SetActive)");
        }
    } else {
        type = ctx.types().Find(binding.component);
        if (type == nullptr || !type->isComponent()) {
            failAt("component", "unknown component \"" + binding.component + "\"");
        }
        const MethodInfo* method = type->FindMethod(binding.method);
        if (method == nullptr) {
            failAt("method", binding.component + " has no operation \"" + binding.method + "\"");
        }
        kind = method->arg;
    }
    if (!BindingArgumentFits(kind, binding.argument.value)) {
        failAt("argument", binding.component + "." + binding.method + " takes " +
                               ArgumentKindName(kind) +
                               (kind == MethodInfo::Arg::Object
                                    ? "; a click binding passes a number, true/false or a text"
                                    : ""));
    }

    // The presence test must come first: operator[] on a const JSON object may not be used with a
    // key it lacks.
    if (!record.contains("target") || record["target"].is_null()) {
        failAt("target", "a click binding needs a target object");
    }
    if (type == nullptr) {
        return;
    }
    // Handles are resolved once the whole tree is built; this check runs right after the target's.
    ctx.InMember("target", [&] {
        // The callback runs after this function has returned, so it copies the type pointer; a
        // capture by reference would dangle.
        ctx.DeferObject(record["target"].get<std::string>(), [type](GameObject* found,
                                                                    LoadContext& c) {
            if (BoundComponentOf(*found, *type) == nullptr) {
                c.Fail("object \"" + found->name() + "\" has no " + type->name() + " component");
            }
        });
    });
}

// The binding is read again after the call to word a report, so it must not sit in a list that the
// operation can change. Button::Click passes elements of its own copy.
void InvokeButtonBinding(World& world, const ButtonBinding& binding, const GameObject& button) {
    GameObject* target = binding.target.get();
    const auto report = [&](const std::string& what) {
        world.log().Write("Button \"" + InputObjectPath(button) + "\": " + what);
    };
    if (target == nullptr) {
        report("the target of " + binding.component + "." + binding.method + " is gone");
        return;
    }
    if (binding.component == kObjectOperations) {
        // The argument is taken as an integer: zero switches the target off, anything else on.
        target->SetActive(MessageInt(binding.argument.value) != 0);
        return;
    }
    const TypeInfo* type = world.types().Find(binding.component);
    // Searched at every click, so components added or removed since the load are taken into
    // account.
    Component* component = type != nullptr ? BoundComponentOf(*target, *type) : nullptr;
    if (component == nullptr) {
        report("\"" + target->name() + "\" has no " + binding.component + " component");
        return;
    }
    if (!world.Invoke(*component, binding.method, binding.argument.value)) {
        report(binding.component + " has no operation \"" + binding.method + "\"");
    }
}

}  // namespace engine
