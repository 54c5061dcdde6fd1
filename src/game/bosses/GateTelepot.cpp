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
    // Only a monster's body, the collider on the root that walks, goes through a gate. A part
    // it carries (a weapon swinging over the gate, a shield) never moves it: the teleporting
    // boss's own staff reaches its entry gate.
    if (touched.GetComponent<Movement>() == nullptr) {
        return;
    }
    const engine::Vec3 from = touched.transform().position();
    const engine::Vec3 to = gateOut->transform().position();
    touched.transform().SetPosition(to);
    if (w.trace().enabled()) {
        w.trace().Emit(
            "teleport",
            {{"name", touched.name()}, {"row", row->Row()}, {"fromX", from.x}, {"toX", to.x}});
    }
}

}  // namespace game
