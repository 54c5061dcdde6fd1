/*
 * Hands out layer indices in order of first use and turns lists of names into bit masks.
 */
#include "engine/core/Layers.h"

namespace engine {

int Layers::IndexOf(std::string_view name) {
    if (int found = Find(name); found >= 0) {
        return found;
    }
    // A mask has 32 bits, so a 33rd name is refused and not stored.
    if (names_.size() >= 32) {
        return -1;
    }
    names_.emplace_back(name);
    return static_cast<int>(names_.size()) - 1;
}

int Layers::Find(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& Layers::NameOf(int index) const {
    static const std::string kNone;
    return index >= 0 && index < static_cast<int>(names_.size()) ? names_[index] : kNone;
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        // Unknown names are added on the way; one that gets no index leaves the mask unchanged.
        // Index 3 sets the bit worth 8.
        if (int index = IndexOf(name); index >= 0) {
            mask |= 1u << index;
        }
    }
    return mask;
}

}  // namespace engine
