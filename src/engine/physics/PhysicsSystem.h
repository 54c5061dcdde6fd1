#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/ProxyId.h"

namespace engine {

class Collider2D;
class CollisionWorld;
class Component;
struct PhysicsState;
struct ProxyDef;
struct ProxyHit;
struct ProxyPair;

// One collider on a line cast. `collider` is only good for the current call.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;  // zero when the cast started inside the collider
    float distance = 0.0f;
    float fraction = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
};

// The world's colliders: trigger enter and exit, line casts and overlap queries.
//
// After each frame's updates it reads every collider's transform and fields, then delivers
// OnTriggerExit2D for pairs that stopped overlapping and OnTriggerEnter2D for pairs that began,
// to every component of both objects, in the colliders' creation order. A collider switched off
// (disabled, object deactivated or destroyed) delivers its exits at once, from its OnDisable:
// to the other side and, unless its own object is being destroyed, to its own components.
//
// Queries see the colliders as they were at the last sync (the end of the previous frame, or
// when each was switched on); call SyncTransforms() first to see moves made since.
class PhysicsSystem : public WorldSystem {
  public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void AfterUpdate(World& world) override;

    // Reads every registered collider's transform and fields into the collision world.
    void SyncTransforms();

    RaycastHit2D Linecast(Vec2 a, Vec2 b, uint32_t mask = kAllLayers) const;
    RaycastHit2D Linecast(Vec2 a, Vec2 b, LayerMask mask) const {
        return Linecast(a, b, mask.value);
    }
    std::vector<RaycastHit2D> LinecastAll(Vec2 a, Vec2 b, uint32_t mask = kAllLayers) const;
    std::vector<RaycastHit2D> LinecastAll(Vec2 a, Vec2 b, LayerMask mask) const {
        return LinecastAll(a, b, mask.value);
    }
    // The same hits into a list of the caller's, replacing what it held; a list kept by the
    // caller makes repeated casts allocate nothing.
    void LinecastAll(Vec2 a, Vec2 b, uint32_t mask, std::vector<RaycastHit2D>& hits) const;
    std::vector<Collider2D*> OverlapPoint(Vec2 point, uint32_t mask = kAllLayers) const;
    std::vector<Collider2D*> OverlapPoint(Vec2 point, LayerMask mask) const {
        return OverlapPoint(point, mask.value);
    }
    std::vector<Collider2D*> OverlapCircle(Vec2 centre, float radius,
                                           uint32_t mask = kAllLayers) const;
    std::vector<Collider2D*> OverlapBox(Vec2 centre, Vec2 size, float rotation = 0.0f,
                                        uint32_t mask = kAllLayers) const;
    std::vector<Collider2D*> OverlapCircle(Vec2 centre, float radius, LayerMask mask) const {
        return OverlapCircle(centre, radius, mask.value);
    }
    std::vector<Collider2D*> OverlapBox(Vec2 centre, Vec2 size, float rotation,
                                        LayerMask mask) const {
        return OverlapBox(centre, size, rotation, mask.value);
    }

    size_t colliderCount() const;
    const CollisionWorld& collisions() const;

    // Called by the colliders.
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    // A collider awake in the world, switched on or not, and one gone again: the lists are sized
    // for the colliders that exist, so that a crowd made beforehand and switched on at once (a
    // wave that starts to walk) finds room for its pairs and contacts ready.
    void ColliderAwoke();
    void ColliderGone();

  private:
    using ColliderPair = std::pair<Ref<Collider2D>, Ref<Collider2D>>;

    // With knownPose, the collider's place is taken from it instead of its object's transform.
    ProxyDef DefOf(const Collider2D& collider, const CollisionPose* knownPose = nullptr) const;
    Collider2D* ColliderOf(ProxyId id) const;
    void Snapshot(const std::vector<ProxyPair>& pairs, std::vector<ColliderPair>& out) const;
    bool HasContact(const Collider2D& a, const Collider2D& b) const;
    void AddContact(Collider2D& a, Collider2D& b);
    // Both ways.
    void DropContact(const Collider2D& a, const Collider2D& b);
    // Ends every contact of the proxy, appending its partners that still exist to out.
    void TakeContacts(ProxyId proxy, std::vector<Ref<Collider2D>>* out);
    void LinkEdge(ProxyId from, Collider2D& other, ProxyId otherProxy);
    void UnlinkEdge(ProxyId from, ProxyId otherProxy);
    void FreeEdge(int32_t edge);
    // Whether a component of the collider's object would be called.
    static bool Hears(const Collider2D& receiver);
    // To the components of both objects, the earlier-created collider's first.
    void DeliverEnter(Collider2D& a, Collider2D& b);
    void DeliverExit(Collider2D& a, Collider2D& b, const Collider2D* switchedOff);
    enum class Contact { Enter, Exit };
    void DeliverToObject(Collider2D& receiver, Collider2D& other, Contact contact);
    RaycastHit2D ToHit(const ProxyHit& hit) const;
    std::vector<Collider2D*> ToColliders(const std::vector<ProxyId>& ids) const;

    void MakeRoom(size_t colliders);

    std::unique_ptr<PhysicsState> s_;
};

}  // namespace engine
