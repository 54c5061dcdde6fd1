/*
 * Places a local shape in the world once, then answers containment, overlap and ray questions from
 * the stored result. The constructor turns shape and pose into a Box2D transform, half extents or
 * a radius, and an enclosing rectangle. Circles and unturned boxes take short arithmetic paths,
 * where the rectangle stands for the box itself; turned boxes go through Box2D's polygon routines.
 * The free functions at the end wrap this for callers that hold only shapes and poses.
 */
#include "engine/physics/detail/CollisionGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// A box with no width still needs a proper polygon for Box2D's routines.
constexpr float kPhysicsMinHalfExtent = 1e-4f;

// Clamping the centre to the rectangle gives its nearest point; a centre inside is its own nearest
// point, at distance 0. With centre (3, 0), radius 1 and a right edge at x = 2, dx is 1 and 1 <=
// 1, so touching counts.
bool PhysicsCircleTouchesRect(b2Vec2 centre, float radius, const b2AABB& rect) {
    const float nearestX = std::clamp(centre.x, rect.lowerBound.x, rect.upperBound.x);
    const float nearestY = std::clamp(centre.y, rect.lowerBound.y, rect.upperBound.y);
    const float dx = centre.x - nearestX;
    const float dy = centre.y - nearestY;
    return dx * dx + dy * dy <= radius * radius;
}

}  // namespace

// A unit box at the origin. Half extents, transform and rectangle must agree, because the aligned
// paths read the rectangle alone.
PlacedShape::PlacedShape() {
    halfExtents_.Set(0.5f, 0.5f);
    xf_.SetIdentity();
    aabb_.lowerBound.Set(-0.5f, -0.5f);
    aabb_.upperBound.Set(0.5f, 0.5f);
}

PlacedShape::PlacedShape(const CollisionShape& shape, const CollisionPose& pose) : PlacedShape() {
    kind_ = shape.kind;
    // Whole turns such as 360 or -720 count as aligned and get an exact identity rotation, free of
    // sine and cosine rounding. A quarter turn doesn't count and takes the polygon path.
    axisAligned_ = std::fmod(pose.rotation, 360.0f) == 0.0f;
    b2Rot rot;
    if (axisAligned_) {
        rot.SetIdentity();
    } else {
        rot.Set(pose.rotation * std::numbers::pi_v<float> / 180.0f);
    }
    // Scaled before it is turned: offset (1, 0) at scale (2, 1) and 90 degrees lands at about (0,
    // 2) from the position. A negative scale mirrors the offset, while the extents below use
    // absolute values.
    const b2Vec2 scaledOffset(shape.offset.x * pose.scale.x, shape.offset.y * pose.scale.y);
    xf_.p = ToB2(pose.position) + b2Mul(rot, scaledOffset);
    xf_.q = rot;

    if (kind_ == CollisionShape::Kind::Box) {
        halfExtents_.Set(
            std::max(std::abs(shape.size.x * pose.scale.x) * 0.5f, kPhysicsMinHalfExtent),
            std::max(std::abs(shape.size.y * pose.scale.y) * 0.5f, kPhysicsMinHalfExtent));
        // The rectangle around a turned box: each half extent projected on the world axes.
        const b2Vec2 reach(std::abs(rot.c) * halfExtents_.x + std::abs(rot.s) * halfExtents_.y,
                           std::abs(rot.s) * halfExtents_.x + std::abs(rot.c) * halfExtents_.y);
        // Half extents 2 by 1 turned 90 degrees reach about 1 by 2.
        aabb_.lowerBound = xf_.p - reach;
        aabb_.upperBound = xf_.p + reach;
    } else {
        const float scale = std::max(std::abs(pose.scale.x), std::abs(pose.scale.y));
        radius_ = std::abs(shape.radius) * scale;
        aabb_.lowerBound = xf_.p - b2Vec2(radius_, radius_);
        aabb_.upperBound = xf_.p + b2Vec2(radius_, radius_);
    }
}

b2PolygonShape PlacedShape::Polygon() const {
    b2PolygonShape box;
    box.SetAsBox(halfExtents_.x, halfExtents_.y);
    // Box2D gives polygons a thin skin by default, which its distance test would add to the box;
    // without it, shapes meet at their true edges.
    box.m_radius = 0.0f;
    return box;
}

b2CircleShape PlacedShape::Circle() const {
    b2CircleShape circle;
    // The collider's offset is already in xf_, so the circle sits at the local origin.
    circle.m_p.SetZero();
    circle.m_radius = radius_;
    return circle;
}

Bounds2D PlacedShape::bounds() const {
    return {FromB2(aabb_.lowerBound), FromB2(aabb_.upperBound)};
}

bool PlacedShape::Contains(Vec2 point) const {
    const b2Vec2 p = ToB2(point);
    if (kind_ == CollisionShape::Kind::Circle) {
        const b2Vec2 d = p - xf_.p;
        return b2Dot(d, d) <= radius_ * radius_;
    }
    if (axisAligned_) {
        return p.x >= aabb_.lowerBound.x && p.x <= aabb_.upperBound.x &&
               p.y >= aabb_.lowerBound.y && p.y <= aabb_.upperBound.y;
    }
    return Polygon().TestPoint(xf_, p);
}

bool PlacedShape::Overlaps(const PlacedShape& other) const {
    using Kind = CollisionShape::Kind;
    // This must come first: the aligned box pair below relies on the rectangles having been found
    // to meet.
    if (!b2TestOverlap(aabb_, other.aabb_)) {
        return false;
    }
    if (kind_ == Kind::Circle && other.kind_ == Kind::Circle) {
        const b2Vec2 d = other.xf_.p - xf_.p;
        const float reach = radius_ + other.radius_;
        return b2Dot(d, d) <= reach * reach;
    }
    if (kind_ == Kind::Box && axisAligned_ && other.kind_ == Kind::Box && other.axisAligned_) {
        return true;  // the rectangles are the boxes
    }
    if (kind_ == Kind::Box && axisAligned_ && other.kind_ == Kind::Circle) {
        return PhysicsCircleTouchesRect(other.xf_.p, other.radius_, aabb_);
    }
    if (kind_ == Kind::Circle && other.kind_ == Kind::Box && other.axisAligned_) {
        return PhysicsCircleTouchesRect(xf_.p, radius_, other.aabb_);
    }
    // A turned box: Box2D's distance routine decides.
    const b2PolygonShape boxA = Polygon();
    // Both forms are built as locals so that the base pointers chosen below stay valid through the
    // call.
    const b2CircleShape circleA = Circle();
    const b2PolygonShape boxB = other.Polygon();
    const b2CircleShape circleB = other.Circle();
    const b2Shape* a = kind_ == Kind::Box ? static_cast<const b2Shape*>(&boxA) : &circleA;
    const b2Shape* b = other.kind_ == Kind::Box ? static_cast<const b2Shape*>(&boxB) : &circleB;
    return b2TestOverlap(a, 0, b, 0, xf_, other.xf_);
}

// The fraction is a share of the way from p1 to p2: a ray from x = 0 to x = 10 that enters at 4
// gives 0.4. A start inside the shape yields no hit, so callers that care test Contains first.
std::optional<PlacedShape::RayHit> PlacedShape::RayCast(Vec2 p1, Vec2 p2, float maxFraction) const {
    // Equal ends give no direction to cast along, so this is a miss even when the point lies in
    // the shape.
    if (p1 == p2) {
        return std::nullopt;
    }
    b2RayCastInput input;
    input.p1 = ToB2(p1);
    input.p2 = ToB2(p2);
    input.maxFraction = maxFraction;
    b2RayCastOutput output;
    bool hit = false;
    if (kind_ == CollisionShape::Kind::Circle) {
        hit = Circle().RayCast(&output, input, xf_, 0);
    } else if (axisAligned_) {
        hit = aabb_.RayCast(&output, input);  // the rectangle is the box
    } else {
        hit = Polygon().RayCast(&output, input, xf_, 0);
    }
    if (!hit) {
        return std::nullopt;
    }
    return RayHit{output.fraction, FromB2(output.normal)};
}

Bounds2D PlacedBounds(const CollisionShape& shape, const CollisionPose& pose) {
    return PlacedShape(shape, pose).bounds();
}

bool PlacedShapesOverlap(const CollisionShape& a, const CollisionPose& aPose,
                         const CollisionShape& b, const CollisionPose& bPose) {
    return PlacedShape(a, aPose).Overlaps(PlacedShape(b, bPose));
}

}  // namespace engine
