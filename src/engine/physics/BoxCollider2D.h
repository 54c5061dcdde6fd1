/*
 * Gives the base collider a box shape, built from the current fields at each call.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
  public:
    Vec2 size{1.0f, 1.0f};

    CollisionShape shape() const override { return CollisionShape::Box(offset, size); }
};

}  // namespace engine
