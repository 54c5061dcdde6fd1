/*
 * Finds parameters and states by exact name with a linear search, returning the index by which
 * transitions and the machine refer to them, or -1 when there is none.
 */
#include "engine/anim/AnimatorData.h"

namespace engine {

int AnimatorData::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorData::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
