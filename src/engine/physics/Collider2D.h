#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/ProxyId.h"

namespace engine {

class PhysicsSystem;

// Base of the box and circle colliders. While enabled on an active object it takes part in its
// world's PhysicsSystem: trigger contacts and queries.
class Collider2D : public Component {
  public:
    bool isTrigger = true;
    Vec2 offset;

    int attachedLayer() const;
    // The world rectangle around the collider as its transform is now.
    Bounds2D bounds() const;
    // Whether the point lies in the collider as its transform is now; false while switched off.
    bool OverlapPoint(Vec2 point) const;

    // The shape in the object's local space.
    virtual CollisionShape shape() const = 0;
    // The object's world placement as the collider sees it.
    CollisionPose pose() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsSystem;

    PhysicsSystem* system() const;
    void LeavePhysics();

    ProxyId proxy_ = kNoProxy;
    bool counted_ = false;  // among the system's awake colliders
    uint64_t order_ = 0;    // first registration; breaks ties in query results
};

}  // namespace engine
