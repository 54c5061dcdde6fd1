#pragma once

#include <cstdint>

namespace engine {

// A collider's place in the collision world (engine/physics/detail/CollisionWorld.h).
using ProxyId = uint32_t;
inline constexpr ProxyId kNoProxy = 0xffffffffu;

}  // namespace engine
