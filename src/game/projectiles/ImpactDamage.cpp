#include "game/projectiles/ImpactDamage.h"

#include "engine/core/GameObject.h"
#include "game/monsters/Body.h"
#include "game/monsters/MonterHealth.h"
#include "game/monsters/Seld.h"

namespace game {

ImpactTargets DamageTouched(engine::GameObject& touched, int damage) {
    ImpactTargets reached;
    // Each receiver is looked up just before its turn: an earlier one may end the monster's life.
    if (auto* health = touched.GetComponent<MonterHealth>()) {
        health->TakenDamage(static_cast<float>(damage));
        reached.health = true;
    }
    if (auto* body = touched.GetComponent<Body>()) {
        body->TakenDamage(damage);
        reached.body = true;
    }
    if (auto* shield = touched.GetComponent<Seld>()) {
        shield->TakenDamage(damage);
        reached.shield = true;
    }
    return reached;
}

}  // namespace game
