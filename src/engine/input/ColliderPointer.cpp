/*
 * Finds the collider under a world point and delivers mouse notices to the components of an
 * object. The search filters and ranks what the physics system reports; the delivery works from a
 * list fixed beforehand. Neither keeps state between calls.
 */
#include "engine/input/ColliderPointer.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Collider2D* ColliderUnderPointer(const World& world, Vec2 worldPoint, uint32_t layerMask) {
    const PhysicsSystem* physics = world.GetSystem<PhysicsSystem>();
    if (physics == nullptr) {
        return nullptr;
    }
    Collider2D* best = nullptr;
    float bestZ = 0.0f;
    // Results come in the order the colliders were first made.
    for (Collider2D* collider : physics->OverlapPoint(worldPoint, layerMask)) {
        if (!collider->isActiveAndEnabled() || collider->gameObject().destroying()) {
            continue;
        }
        const float z = collider->transform().position().z;
        // With equal z the later collider replaces the earlier, hence <= and not <: depths 1, 0, 0
        // choose the third. The null test lets the first candidate in whatever its z.
        if (best == nullptr || z <= bestZ) {
            best = collider;
            bestZ = z;
        }
    }
    return best;
}

void NotifyMouse(const GameObject& object, MouseNotice notice) {
    // As with trigger contacts, switched-off components are told too; handles keep the delivery
    // safe from what the notifications destroy.
    std::vector<Ref<Component>> receivers;
    // The list is complete before the first call, so a component that a handler adds does not get
    // this notice.
    for (Component* c : object.GetComponents<Component>()) {
        receivers.emplace_back(c);
    }
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.get();
        if (c == nullptr) {
            continue;
        }
        switch (notice) {
            case MouseNotice::Over:
                c->OnMouseOver();
                break;
            case MouseNotice::Down:
                c->OnMouseDown();
                break;
            case MouseNotice::UpAsButton:
                c->OnMouseUpAsButton();
                break;
        }
    }
}

}  // namespace engine
