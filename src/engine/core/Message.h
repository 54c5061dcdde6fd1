#pragma once

#include <string>
#include <variant>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

// The argument of a message by name or of a button's bound operation.
using MessageArg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

enum class SendMode {
    RequireReceiver,      // a missing receiver writes a line to the log
    DontRequireReceiver,  // a missing receiver is fine
};

// Numeric arguments convert between int, float and bool; anything else reads as 0.
int MessageInt(const MessageArg& arg);
float MessageFloat(const MessageArg& arg);

}  // namespace engine
