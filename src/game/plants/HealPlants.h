#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "game/services/PlantHealth.h"

namespace engine {
class GameObject;
}

namespace game {

class BasePlant;

// The health of a plant, beside its plant kind and BaseOder: takes the monsters' damage, keeps
// an optional shield that absorbs it, runs the death (figure hidden, death effect, removal and
// the cell freed) or, with a rebirth ring, the rebirth, and runs the timed attack and speed
// buffs. It reaches the plant kind only through BasePlant and the messages "DeadthState" and
// "RebonState".
class HealPlants final : public engine::Component, public PlantHealth {
  public:
    // Pictures hanging under the plant, shown and hidden here; each carries a BulletAutoDestroy
    // for its draw order. A field left empty is taken from the child of the same name.
    engine::Ref<engine::GameObject> shell;        // the shield
    engine::Ref<engine::GameObject> ring;         // the rebirth ring
    engine::TemplateRef deadEffect;               // made where the plant dies
    engine::TemplateRef rebonEffect;              // made where the plant is reborn
    engine::Ref<engine::GameObject> powerEffect;  // aura of the attack buff
    engine::Ref<engine::GameObject> speedEffect;  // aura of the speed buff
    int32_t basicHealth = 100;
    int32_t currentHealth = 0;
    int32_t basicSeld = 100;  // strength of a new shield
    int32_t currentSeld = 0;
    bool isDead = false;  // damage is ignored while set
    bool damaged = false;
    bool hasSeld = false;
    bool hasRebon = false;
    float timeSpeed = 10.0f;           // seconds of the speed buff
    float timePower = 10.0f;           // seconds of the attack buff
    engine::RoutineHandle attackTime;  // the running attack buff, if any
    engine::RoutineHandle speedTime;   // the running speed buff, if any

    int32_t BasicHealth() const { return basicHealth; }
    // Full health and full shield strength: sets all four values.
    void SetBasicHealth(int32_t value);
    int32_t CurrentHealth() const { return currentHealth; }
    void SetCurrentHealth(int32_t value) { currentHealth = value; }

    // In the death sequence and not yet reborn: a shield or buff given now would be lost.
    bool Dying() const { return isDead && !reborn_; }
    // Dying without a ring, and the rebirth not yet decided: a ring given now makes it reborn.
    bool RingCanRescue() const { return Dying() && !hasRebon && !rebirthDecided_; }

    void Awake() override;

    // A shield takes the whole hit, however large; without one the health drops, and at 0 or
    // less the death begins. Ignored while dead or just reborn.
    void TakenDamage(int amount) override;
    // A full shield, also over one that is up.
    void ReloadSeld();
    void CreateRingRebon();
    // Start the buff, or start it afresh for its full time; buffs never stack.
    void BuffPower();
    void BuffSpeed();

  private:
    void RemoveSeld();
    void Death();
    void RebonWhenDie();
    // The end of the protected time after a rebirth: full health, and the shield and ring gone
    // unless they were given during that time.
    void EndProtection();
    engine::Routine DeathIE();
    engine::Routine BuffPowerIE(float delay);
    engine::Routine BuffSpeedIE(float delay);

    BasePlant* Plant() const;
    // Sorts the piece for the plant's row and shows it.
    void ShowForRow(const engine::Ref<engine::GameObject>& piece) const;
    void MakeEffect(const engine::TemplateRef& effect);
    void FreeCell() const;
    void EmitBuff(const char* kind, double value, float seconds) const;

    bool rebirthDecided_ = false;    // the death sequence chose removal or rebirth
    bool reborn_ = false;            // reborn and still protected
    bool seldInProtected_ = false;   // a shield given while reborn and protected
    bool rebonInProtected_ = false;  // a ring given while reborn and protected
};

}  // namespace game
