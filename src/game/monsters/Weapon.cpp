/*
 * Lets a swung weapon create strike objects where it touches plants of its own row. The contact
 * handler filters by layer and then by row, and CreateHit makes the strike and hands it the row
 * and damage. The weapon itself hurts nothing; the strike's MonterAttack does that on its own
 * contacts.
 */
#include "game/monsters/Weapon.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/content/LayerNames.h"
#include "game/grid/BaseOder.h"
#include "game/monsters/MonterAttack.h"

namespace game {

void Weapon::SetBaseDamage(int32_t value) {
    baseDamage = value;
    damage = value;
}

void Weapon::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::World& w = world();
    const engine::GameObject& plant = other.gameObject();
    // Written before the filters, so the log also lists contacts that lead to no strike.
    w.log().Write("check Hit To " + plant.name());
    const int plantsLayer = w.layers().Find(kPlantsLayer);
    if (plantsLayer < 0 || plant.layer() != plantsLayer) {
        return;
    }
    const auto* plantOrder = plant.GetComponent<BaseOder>();
    const BaseOder* own = Oder();
    if (plantOrder == nullptr || own == nullptr || plantOrder->Row() != own->Row()) {
        return;
    }
    if (engine::Trace& trace = w.trace(); trace.enabled()) {
        // This records the touch; CreateHit may still return without a strike.
        trace.Emit("weapon_hit",
                   {{"name", gameObject().name()}, {"row", own->Row()}, {"plant", plant.name()}});
    }
    CreateHit();
}

void Weapon::CreateHit() {
    const BaseOder* own = Oder();
    // A strike needs its template, a place and a row; lacking one of them, nothing is created.
    if (!EffectHit || !EffectHit->root || !EffectHitPositon || own == nullptr) {
        return;
    }
    engine::World& w = world();
    const engine::Vec3 at = EffectHitPositon->transform().position();
    engine::GameObject& strike = w.Instantiate(*EffectHit->root, at);
    w.SendMessage(strike, "SetRowOder", static_cast<int>(own->Row()),
                  engine::SendMode::RequireReceiver);
    if (auto* attack = strike.GetComponent<MonterAttack>()) {
        attack->damage = damage;
    }
    strike.transform().SetPosition(at);
}

engine::Routine Weapon::CreateHitIE(float delay) {
    // Place, row and damage are read after the wait, so the strike appears where the weapon's
    // point is by then.
    co_await engine::Wait(delay);
    CreateHit();
}

BaseOder* Weapon::Oder() const {
    return gameObject().GetComponent<BaseOder>();
}

}  // namespace game
