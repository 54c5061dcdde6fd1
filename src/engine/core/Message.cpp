/*
 * Reads a message argument as a number, trying the wanted type first and then converting from the
 * other numeric ones.
 */
#include "engine/core/Message.h"

namespace engine {

int MessageInt(const MessageArg& arg) {
    if (const int* i = std::get_if<int>(&arg)) {
        return *i;
    }
    if (const float* f = std::get_if<float>(&arg)) {
        // The cast cuts the fraction off toward zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<int>(*f);
    }
    if (const bool* b = std::get_if<bool>(&arg)) {
        return *b ? 1 : 0;
    }
    return 0;
}

float MessageFloat(const MessageArg& arg) {
    if (const float* f = std::get_if<float>(&arg)) {
        return *f;
    }
    if (const int* i = std::get_if<int>(&arg)) {
        return static_cast<float>(*i);
    }
    if (const bool* b = std::get_if<bool>(&arg)) {
        return *b ? 1.0f : 0.0f;
    }
    return 0.0f;
}

}  // namespace engine
