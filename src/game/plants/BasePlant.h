#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/content/DataPlants.h"
#include "game/services/PlantPlacement.h"

namespace engine {
class GameObject;
}

namespace game {

// What every plant kind shares: its figure and animation names, the damage of one attack and the
// reload time between attacks with their values without buffs, the two ends of the line cast
// along its row, the cell it stands on and a copy of its content record. The row lives in the
// plant's BaseOder and the health in its HealPlants.
//
// Each plant kind derives from it, declares its own `state` and runs its own attack cycle.
class BasePlant : public engine::Component, public PlantPlacement {
  public:
    enum class State : int32_t { None = 0, Active = 1, Shooting = 2, Death = 3 };

    // Indexes into animState.
    static constexpr size_t kIdle = 0;
    static constexpr size_t kAttack = 1;

    std::vector<std::string> animState;  // idle (looped), attack (once), and the cannon's pose
    engine::Ref<engine::SkeletonAnimation> anim;  // its object is hidden while the plant is dead
    int32_t damagePerShoot = 20;
    float timeReload = 1.0f;                // from the end of one attack to the start of the next
    engine::Ref<engine::GameObject> start;  // the line cast along the row runs from here...
    engine::Ref<engine::GameObject> end;    // ...to here
    float timer = 0.0f;                     // counted by the plant kind since its last attack ended
    float timeReloadBase = 0.0f;
    int32_t damagePerShootBase = 0;
    engine::Ref<engine::GameObject> cell;  // empty for a plant that was not planted on a cell
    DataPlants::Plant plantData;

    const engine::Ref<engine::GameObject>& Cell() const { return cell; }
    void SetCell(engine::Ref<engine::GameObject> value) override { cell = std::move(value); }
    int32_t DamagePerShootBase() const { return damagePerShootBase; }
    // Also sets the current damage.
    void SetDamagePerShootBase(int32_t value);
    DataPlants::Plant PlantData() const { return plantData; }
    // The set-up from the content record: health and shield strength on the plant's HealPlants,
    // reload time and damage with their base values.
    void SetPlantData(const DataPlants::Plant& record) override;
    int32_t DamagePerShoot() const { return damagePerShoot; }
    void SetDamagePerShoot(int32_t value) { damagePerShoot = value; }
    float TimeReload() const { return timeReload; }
    void SetTimeReload(float value) { timeReload = value; }
    float TimeReloadBase() const { return timeReloadBase; }
    // Also sets the current reload time.
    void SetTimeReloadBase(float value);

    // The attack buff: damage = base × 1.5, rounded half to even. Computed from the base, so
    // repeating it does not compound.
    void BuffDamageValue();
    void DefaultDamageValue();
    // The speed buff: reload = base × 0.5 rounded half to even to whole seconds, not half the
    // base time.
    void BuffSpeedValue();
    void DefaultSpeedValue();

    // The sorting order of the figure.
    void SetOder(int oder);
};

}  // namespace game
