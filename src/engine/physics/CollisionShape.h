#pragma once

#include "engine/core/Math.h"

namespace engine {

// A collider's shape in its object's local space.
struct CollisionShape {
    enum class Kind { Box, Circle };

    Kind kind = Kind::Box;
    Vec2 offset;
    Vec2 size{1.0f, 1.0f};  // boxes
    float radius = 0.5f;    // circles

    static CollisionShape Box(Vec2 offset, Vec2 size) { return {Kind::Box, offset, size, 0.5f}; }
    static CollisionShape Circle(Vec2 offset, float radius) {
        return {Kind::Circle, offset, {1.0f, 1.0f}, radius};
    }
    friend bool operator==(const CollisionShape&, const CollisionShape&) = default;
};

// Where a shape's object stands in the world. Boxes stretch with each axis of the scale; a
// circle's radius grows with the larger one. The offset is scaled and turned with the object.
struct CollisionPose {
    Vec2 position;
    float rotation = 0.0f;  // degrees, counter-clockwise
    Vec2 scale{1.0f, 1.0f};
    friend bool operator==(const CollisionPose&, const CollisionPose&) = default;
};

// An axis-aligned rectangle in world space.
struct Bounds2D {
    Vec2 min;
    Vec2 max;

    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return size() * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool Intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

// The world rectangle a shape covers at a pose, and whether two placed shapes share a point
// (touching counts): the same tests the collision world makes, for code that checks content
// without a world (a weapon's sweep against a plant, say).
Bounds2D PlacedBounds(const CollisionShape& shape, const CollisionPose& pose);
bool PlacedShapesOverlap(const CollisionShape& a, const CollisionPose& aPose,
                         const CollisionShape& b, const CollisionPose& bPose);

}  // namespace engine
