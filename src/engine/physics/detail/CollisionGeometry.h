#pragma once

#include <optional>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/CollisionShape.h"

namespace engine {

// A shape placed in the world, in the form Box2D's shape routines take. Boxes carry no skin, so
// shapes overlap exactly when they share a point (touching counts). Kept small: the collision
// world holds one per proxy and tests pairs of them every step.
class PlacedShape {
  public:
    PlacedShape();
    PlacedShape(const CollisionShape& shape, const CollisionPose& pose);

    CollisionShape::Kind kind() const { return kind_; }
    const b2Transform& transform() const { return xf_; }
    // The tight world rectangle.
    const b2AABB& aabb() const { return aabb_; }
    Bounds2D bounds() const;

    bool Contains(Vec2 point) const;
    bool Overlaps(const PlacedShape& other) const;

    struct RayHit {
        float fraction = 0.0f;
        Vec2 normal;
    };
    // Where the segment from p1 towards p2 (up to maxFraction of it) enters the shape. Nothing
    // when it starts inside; p1 and p2 must differ.
    std::optional<RayHit> RayCast(Vec2 p1, Vec2 p2, float maxFraction = 1.0f) const;

  private:
    b2PolygonShape Polygon() const;
    b2CircleShape Circle() const;

    CollisionShape::Kind kind_ = CollisionShape::Kind::Box;
    bool axisAligned_ = true;  // an unturned box: its tight rectangle is the box itself
    float radius_ = 0.0f;      // circles
    b2Vec2 halfExtents_;       // boxes, in the box's own axes
    b2Transform xf_;
    b2AABB aabb_;
};

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace engine
