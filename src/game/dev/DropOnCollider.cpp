/*
 * Drags an element with the pointer, puts it back on release and reports the collider under the
 * pointer; a second component counts button presses. The start of a drag records the home position
 * and the grab offset that the later moves and the release rely on. Drops are logged and, like
 * presses, traced while the trace is enabled.
 */
#include "game/dev/DropOnCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace game {

void DropOnCollider::OnBeginDrag(const engine::PointerEvent& event) {
    home_ = transform().localPosition();
    const engine::Vec3 here = transform().position();
    // The offset keeps the element from jumping to the pointer: grabbed at x 100 while it stands
    // at 130, it stays 30 to the right.
    grabOffset_ = {here.x - event.canvasPosition.x, here.y - event.canvasPosition.y};
}

void DropOnCollider::OnDrag(const engine::PointerEvent& event) {
    transform().SetPosition(engine::Vec3{event.canvasPosition.x + grabOffset_.x,
                                         event.canvasPosition.y + grabOffset_.y,
                                         transform().position().z});
}

void DropOnCollider::OnEndDrag(const engine::PointerEvent& event) {
    transform().SetLocalPosition(home_);
    std::string target;
    if (auto* physics = world().GetSystem<engine::PhysicsSystem>()) {
        // Tests the pointer's world position, not the element's, which is already back home; only
        // the first hit is reported.
        const auto hits = physics->OverlapPoint(event.worldPosition.xy(), 0xffffffffu);
        if (!hits.empty()) {
            target = hits.front()->gameObject().name();
        }
    }
    world().log().Write(target.empty() ? "Dropped on nothing" : "Dropped on " + target);
    if (world().trace().enabled()) {
        world().trace().Emit("dropped", {{"element", gameObject().name()}, {"target", target}});
    }
}

void PressCounter::Press() {
    ++presses;
    if (world().trace().enabled()) {
        world().trace().Emit("pressed", {{"object", gameObject().name()}, {"presses", presses}});
    }
}

void RegisterDevTypes(engine::TypeRegistry& types) {
    types.Component<DropOnCollider>("DropOnCollider");
    types.Component<PressCounter>("PressCounter").Method("Press", &PressCounter::Press);
}

}  // namespace game
