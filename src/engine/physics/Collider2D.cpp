/*
 * Ties a collider's life cycle to its world's PhysicsSystem and answers geometry questions from
 * the current transform. Bounds and point tests build a fresh PlacedShape on each call, so they
 * don't depend on the registered proxy. Waking and destruction report to a count, while enabling
 * and disabling register and unregister; without a physics system these steps do nothing.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/CollisionGeometry.h"

namespace engine {

int Collider2D::attachedLayer() const {
    return gameObject().layer();
}

CollisionPose Collider2D::pose() const {
    const Transform& t = transform();
    return {t.position().xy(), t.rotation(), t.lossyScale().xy()};
}

Bounds2D Collider2D::bounds() const {
    return PlacedShape(shape(), pose()).bounds();
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    return isActiveAndEnabled() && PlacedShape(shape(), pose()).Contains(point);
}

PhysicsSystem* Collider2D::system() const {
    World* world = gameObject().world();
    return world != nullptr ? world->GetSystem<PhysicsSystem>() : nullptr;
}

void Collider2D::Awake() {
    if (PhysicsSystem* physics = system()) {
        physics->ColliderAwoke();
        counted_ = true;
    }
}

void Collider2D::OnEnable() {
    if (PhysicsSystem* physics = system()) {
        physics->Register(*this);
    }
}

void Collider2D::OnDisable() {
    LeavePhysics();
}

void Collider2D::OnDestroy() {
    LeavePhysics();
    // Only a collider that reported itself in Awake reports itself gone, so the two calls stay
    // balanced.
    if (PhysicsSystem* physics = system(); physics != nullptr && counted_) {
        physics->ColliderGone();
        counted_ = false;
    }
}

void Collider2D::LeavePhysics() {
    if (PhysicsSystem* physics = system(); physics != nullptr && proxy_ != kNoProxy) {
        physics->Unregister(*this);
    }
}

}  // namespace engine
