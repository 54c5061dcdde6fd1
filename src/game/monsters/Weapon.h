#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class BaseOder;

// The collider on a monster's or boss's weapon, under its figure two levels below the root, with a
// BaseOder holding the monster's row. Each time it touches a plant of that row it creates a
// strike object, as often as the attack animations swing it through one.
class Weapon : public engine::Component {
  public:
    engine::TemplateRef EffectHit;                     // the strike object; carries MonterAttack
    engine::Ref<engine::GameObject> EffectHitPositon;  // where the strike object is placed
    float effetTime = 0.0f;                            // delay of CreateHitIE
    int32_t baseDamage = 10;
    // Given to each strike object. Nothing in the battle sets it, so unless a template or the
    // BaseDamage setter does, the strikes carry 0.
    int32_t damage = 0;

    int32_t BaseDamage() const { return baseDamage; }
    // Sets both the base and the current damage.
    void SetBaseDamage(int32_t value);
    int32_t Damage() const { return damage; }
    void SetDamage(int32_t value) { damage = value; }

    // A strike object now, at EffectHitPositon, for the weapon's row, with the weapon's damage.
    void CreateHit();
    // The same after delay seconds.
    engine::Routine CreateHitIE(float delay);

    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    BaseOder* Oder() const;
};

}  // namespace game
