/*
 * Keeps a plant's health and shield and runs its death, rebirth and timed buffs. TakenDamage
 * lowers the shield or the health and, at zero health, calls Death, which starts DeathIE; that
 * routine ends in removal or, with a ring, in a rebirth closed by EndProtection. isDead stays set
 * through the whole sequence, protected time included, and reborn_ tells the two phases apart.
 * Shields and rings given in the protected time are marked so that EndProtection keeps them. Each
 * buff is a routine of its own that changes the BasePlant, waits and restores it.
 */
#include "game/plants/HealPlants.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "game/grid/BaseOder.h"
#include "game/grid/Cell.h"
#include "game/plants/BasePlant.h"
#include "game/projectiles/BulletAutoDestroy.h"
#include "game/services/BattleStars.h"
#include "game/settings/SoundManager.h"

namespace game {

namespace {

constexpr int kHealPlantsDeathSound = 3;
constexpr double kHealPlantsEffectDelay = 0.1;  // from the killing hit to the death effect
constexpr double kHealPlantsRemoveDelay = 1.0;  // from the death effect to removal or rebirth
constexpr double kHealPlantsRebonDelay = 0.1;   // from the rebirth effect to the plant's return
constexpr double kHealPlantsProtectTime = 1.2;  // after its return, the plant takes no damage

void HealPlantsHide(const engine::Ref<engine::GameObject>& piece) {
    if (piece) {
        piece->SetActive(false);
    }
}

// A field the template left empty takes the child of the same name.
void HealPlantsFindChild(engine::Ref<engine::GameObject>& field, const engine::Transform& root,
                         const char* name) {
    // A piece set in the template wins over a child of the same name. When neither exists the
    // field stays empty, which HealPlantsHide and ShowForRow accept.
    if (field) {
        return;
    }
    if (engine::Transform* child = root.Find(name)) {
        field.Reset(&child->gameObject());
    }
}

}  // namespace

void HealPlants::SetBasicHealth(int32_t value) {
    basicHealth = value;
    currentHealth = value;
    basicSeld = value;
    currentSeld = value;
}

void HealPlants::Awake() {
    const engine::Transform& root = transform();
    HealPlantsFindChild(shell, root, "shell");
    HealPlantsFindChild(ring, root, "ring");
    HealPlantsFindChild(powerEffect, root, "powerEffect");
    HealPlantsFindChild(speedEffect, root, "speedEffect");
}

void HealPlants::TakenDamage(int amount) {
    // This also covers the protected time after a rebirth, because isDead is cleared only in
    // EndProtection.
    if (isDead) {
        return;
    }
    bool dies = false;
    if (hasSeld) {
        // The shield takes the whole hit; what it could not hold is lost, not passed on.
        currentSeld -= amount;
        // With a shield of 30 a hit of 50 leaves -20; RemoveSeld sets that to 0 and the health is
        // untouched.
        if (currentSeld <= 0) {
            RemoveSeld();
        }
    } else {
        currentHealth -= amount;
        if (currentHealth <= 0) {
            currentHealth = 0;
            dies = true;
        }
    }
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("plant_damage", {{"name", gameObject().name()},
                                    {"amount", amount},
                                    {"health", currentHealth},
                                    {"shield", currentSeld}});
    }
    // Death waits until the damage is traced, so plant_damage comes before plant_dead for the
    // killing hit.
    if (dies) {
        Death();
    }
}

void HealPlants::ReloadSeld() {
    // Marks a shield given after the rebirth. One given earlier in the death sequence has reborn_
    // still false, stays unmarked and is taken away by EndProtection.
    seldInProtected_ = seldInProtected_ || reborn_;
    hasSeld = true;
    currentSeld = basicSeld;
    ShowForRow(shell);
}

void HealPlants::CreateRingRebon() {
    rebonInProtected_ = rebonInProtected_ || reborn_;
    hasRebon = true;
    ShowForRow(ring);
}

void HealPlants::BuffPower() {
    // The old routine has to stop first, or its end would cut the new buff short: renewed at 6 s
    // of 10, the attack would drop back at 10 s instead of 16 s.
    if (attackTime.running()) {
        StopRoutine(attackTime);
    }
    attackTime = StartRoutine(BuffPowerIE(timePower));
}

void HealPlants::BuffSpeed() {
    if (speedTime.running()) {
        StopRoutine(speedTime);
    }
    speedTime = StartRoutine(BuffSpeedIE(timeSpeed));
}

void HealPlants::RemoveSeld() {
    currentSeld = 0;
    hasSeld = false;
    HealPlantsHide(shell);
}

void HealPlants::Death() {
    if (SoundManager::instance) {
        SoundManager::instance->PlaySound(kHealPlantsDeathSound);
    }
    isDead = true;
    // hasRebon is left alone here, because DeathIE reads it later to choose between removal and
    // rebirth.
    hasSeld = false;
    HealPlantsHide(ring);
    HealPlantsHide(shell);
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("plant_dead", {{"name", gameObject().name()}});
    }
    StartRoutine(DeathIE());
}

void HealPlants::RebonWhenDie() {
    isDead = false;
    hasSeld = false;
    hasRebon = false;
    currentHealth = basicHealth;
}

engine::Routine HealPlants::DeathIE() {
    world().SendMessage(gameObject(), "DeadthState", {}, engine::SendMode::DontRequireReceiver);
    co_await engine::Wait(kHealPlantsEffectDelay);
    MakeEffect(deadEffect);
    co_await engine::Wait(kHealPlantsRemoveDelay);
    // A ring dropped on the dying plant up to this moment counts; it is used up now.
    rebirthDecided_ = true;
    HealPlantsHide(ring);
    if (!hasRebon) {
        ReportPlantLost(world());
        // The cell is reached through this plant's BasePlant, so it is freed before the plant is
        // destroyed.
        FreeCell();
        world().Destroy(gameObject());
        co_return;
    }
    MakeEffect(rebonEffect);
    co_await engine::Wait(kHealPlantsRebonDelay);
    world().SendMessage(gameObject(), "RebonState", {}, engine::SendMode::DontRequireReceiver);
    // isDead is still true at this point: hits are ignored, yet Dying turns false, so a shield,
    // ring or buff given from now on counts.
    reborn_ = true;
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("plant_rebirth", {{"name", gameObject().name()}});
    }
    co_await engine::Wait(kHealPlantsProtectTime);
    // Protection ends 2.4 s after the killing hit: 0.1 to the death effect, 1.0 to the decision,
    // 0.1 to the return and 1.2 protected.
    EndProtection();
}

void HealPlants::EndProtection() {
    isDead = false;
    currentHealth = basicHealth;
    // The ring that made the rebirth is used up; a shield or ring given since the rebirth stays,
    // and nothing that is gone keeps its picture.
    if (!seldInProtected_) {
        hasSeld = false;
        HealPlantsHide(shell);
    }
    if (!rebonInProtected_) {
        hasRebon = false;
        HealPlantsHide(ring);
    }
    // The marks belong to one death only. Left set, they would make the next death look already
    // decided or keep a shield or ring that was not given in its protected time.
    reborn_ = false;
    rebirthDecided_ = false;
    seldInProtected_ = false;
    rebonInProtected_ = false;
}

engine::Routine HealPlants::BuffPowerIE(float delay) {
    if (BasePlant* plant = Plant()) {
        plant->BuffDamageValue();
        EmitBuff("power", plant->damagePerShoot, delay);
    }
    ShowForRow(powerEffect);
    co_await engine::Wait(delay);
    // The plant is looked up again after the wait rather than held in a pointer across it.
    if (BasePlant* plant = Plant()) {
        plant->DefaultDamageValue();
    }
    HealPlantsHide(powerEffect);
}

engine::Routine HealPlants::BuffSpeedIE(float delay) {
    if (BasePlant* plant = Plant()) {
        plant->BuffSpeedValue();
        EmitBuff("speed", plant->timeReload, delay);
    }
    ShowForRow(speedEffect);
    co_await engine::Wait(delay);
    if (BasePlant* plant = Plant()) {
        plant->DefaultSpeedValue();
    }
    HealPlantsHide(speedEffect);
}

BasePlant* HealPlants::Plant() const {
    // Asking for the base class keeps this code independent of the plant kind; callers check for
    // null.
    return gameObject().GetComponent<BasePlant>();
}

void HealPlants::ShowForRow(const engine::Ref<engine::GameObject>& piece) const {
    if (!piece) {
        return;
    }
    // The row is set before the piece is shown, so it does not appear with the draw order of
    // another row.
    if (auto* order = piece->GetComponent<BulletAutoDestroy>()) {
        order->SetRowOder(RowOf(gameObject()));
    }
    piece->SetActive(true);
}

void HealPlants::MakeEffect(const engine::TemplateRef& effect) {
    if (!effect || !effect->root) {
        return;
    }
    engine::World& w = world();
    engine::GameObject& copy = w.Instantiate(*effect->root, transform().position(), 0.0f);
    w.SendMessage(copy, "SetRowOder", RowOf(gameObject()), engine::SendMode::RequireReceiver);
}

void HealPlants::FreeCell() const {
    const BasePlant* plant = Plant();
    // A plant that was not planted on a cell has nothing to free.
    if (plant == nullptr || !plant->cell) {
        return;
    }
    if (auto* place = plant->cell->GetComponent<Cell>()) {
        place->SetHasPlant(false);
    }
}

void HealPlants::EmitBuff(const char* kind, double value, float seconds) const {
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("buff", {{"kind", kind}, {"value", value}, {"seconds", seconds}});
    }
}

}  // namespace game
