/*
 * Gives the base collider a circle shape, built from the current fields at each call.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
  public:
    float radius = 0.5f;

    CollisionShape shape() const override { return CollisionShape::Circle(offset, radius); }
};

}  // namespace engine
