#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class World;

// The collider the pointer is over: of the active, enabled colliders on the mask that contain
// the world point, the one nearest the camera (the smallest z), and of equals the one made last.
// Null when the world has no PhysicsSystem or nothing is there.
Collider2D* ColliderUnderPointer(const World& world, Vec2 worldPoint, uint32_t layerMask);

enum class MouseNotice { Over, Down, UpAsButton };
// Tells every component of the object, as trigger contacts are told (disabled ones too).
void NotifyMouse(const GameObject& object, MouseNotice notice);

}  // namespace engine
