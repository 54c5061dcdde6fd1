#include "game/bosses/GateTelepot.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/content/LayerNames.h"
#include "game/grid/BaseOder.h"
#include "game/monsters/Movement.h"
#include "game/projectiles/BulletAutoDestroy.h"

namespace game {

void GateTelepot::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::World& w = world();
    engine::GameObject& touched = other.gameObject();
    const int monsters = w.layers().Find(kZombiesLayer);
    if (monsters < 0 || touched.layer() != monsters) {
        return;
    }
    const auto* gate = gameObject().GetComponent<BulletAutoDestroy>();
    const auto* row = touched.GetComponent<BaseOder>();
    if (gate == nullptr || row == nullptr || row->Row() != gate->Row()) {
        return;
    }
    if (!gateOut) {
        return;
    }
    // A body part, shield or weapon that reaches the gate first takes its whole monster along:
    // the one that walks is moved, never a part of it alone.
    auto* walker = touched.GetComponentInParent<Movement>();
    engine::GameObject& moved = walker != nullptr ? walker->gameObject() : touched;
    const engine::Vec3 from = moved.transform().position();
    const engine::Vec3 to = gateOut->transform().position();
    moved.transform().SetPosition(to);
    if (w.trace().enabled()) {
        w.trace().Emit(
            "teleport",
            {{"name", moved.name()}, {"row", row->Row()}, {"fromX", from.x}, {"toX", to.x}});
    }
}

}  // namespace game
