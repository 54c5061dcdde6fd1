/*
 * Keeps a plant's damage and reload time as pairs of a base and a current value. Setting a base
 * overwrites the current value too, a buff works the current value out from the base, and the
 * defaults copy the base back. The content record feeds both bases and the health.
 */
#include "game/plants/BasePlant.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/grid/BaseOder.h"
#include "game/plants/HealPlants.h"

namespace game {

namespace {

constexpr float kBasePlantDamageBuff = 1.5f;
constexpr float kBasePlantSpeedBuff = 0.5f;

// Single precision, nearest whole number, halves to the even neighbour (the default rounding
// mode): 22.5 gives 22 and 37.5 gives 38.
float BasePlantRoundHalfEven(float value) {
    return std::nearbyint(value);
}

}  // namespace

void BasePlant::SetDamagePerShootBase(int32_t value) {
    damagePerShootBase = value;
    damagePerShoot = value;
}

void BasePlant::SetTimeReloadBase(float value) {
    timeReloadBase = value;
    timeReload = value;
}

void BasePlant::SetPlantData(const DataPlants::Plant& record) {
    plantData = record;
    if (auto* health = gameObject().GetComponent<HealPlants>()) {
        health->SetBasicHealth(record.health);
    }
    // Both base setters also overwrite the current values, so a buff running at this moment stops
    // counting until it is started again.
    SetTimeReloadBase(record.delay);
    SetDamagePerShootBase(record.damage);
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("plant_setup", {{"name", gameObject().name()},
                                   {"row", RowOf(gameObject())},
                                   {"health", record.health},
                                   {"damage", record.damage}});
    }
}

void BasePlant::BuffDamageValue() {
    const float buffed = static_cast<float>(damagePerShootBase) * kBasePlantDamageBuff;
    damagePerShoot = static_cast<int32_t>(BasePlantRoundHalfEven(buffed));
}

void BasePlant::DefaultDamageValue() {
    damagePerShoot = damagePerShootBase;
}

void BasePlant::BuffSpeedValue() {
    // A 3 s base gives 1.5 and so 2 s; a 5 s base gives 2.5 and so also 2 s.
    timeReload = BasePlantRoundHalfEven(timeReloadBase * kBasePlantSpeedBuff);
}

void BasePlant::DefaultSpeedValue() {
    timeReload = timeReloadBase;
}

void BasePlant::SetOder(int oder) {
    if (anim) {
        anim->SetSortingOrder(oder);
    }
}

}  // namespace game
