#include "game/projectiles/Bullet.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/content/LayerNames.h"
#include "game/grid/BaseOder.h"
#include "game/monsters/MonterAttack.h"

namespace game {

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& self = gameObject();
    // Two plants touched in one frame make one explosion.
    if (self.destroying()) {
        return;
    }
    engine::World& w = world();
    const engine::GameObject& plant = other.gameObject();
    const int plants = w.layers().Find(kPlantsLayer);
    if (plants < 0 || plant.layer() != plants || !plant.CompareTag(kPlantsLayer)) {
        return;
    }
    const auto* own = self.GetComponent<MonterAttack>();
    const auto* plantRow = plant.GetComponent<BaseOder>();
    if (own == nullptr || plantRow == nullptr || plantRow->Row() != own->Row()) {
        return;
    }
    const int row = own->Row();
    const engine::Vec3 at = transform().position();
    if (ExploEffect && ExploEffect->root) {
        engine::GameObject& blast = w.Instantiate(*ExploEffect->root, at);
        if (auto* attack = blast.GetComponent<MonterAttack>()) {
            // Also sorts the explosion's pictures for the row.
            attack->SetRowOder(row);
            attack->damage = damage;
        }
    }
    if (w.trace().enabled()) {
        w.trace().Emit("fireball_explode",
                       {{"row", row}, {"damage", damage}, {"plant", plant.name()}, {"x", at.x}});
    }
    w.Destroy(self);
}

}  // namespace game
