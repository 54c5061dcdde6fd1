/*
 * Does one lookup by the original's address and leaves the map unchanged.
 */
#include "engine/core/detail/CloneMap.h"

#include "engine/core/CloneLookup.h"

namespace engine {

Object* FindCopy(const CloneMap& map, const Object* original) {
    const auto it = map.find(original);
    return it != map.end() ? it->second : nullptr;
}

}  // namespace engine
