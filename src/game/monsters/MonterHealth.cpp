/*
 * Takes damage off a monster's hit points and starts its death when they run out. TakenDamage
 * turns the float into whole points, subtracts them, sets isDead and only then calls StartDeaths,
 * which passes the death on to the boss component and the ordinary behaviour. Because isDead is
 * set first, a hit arriving during the death returns at once.
 */
#include "game/monsters/MonterHealth.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "game/monsters/MonterBase.h"

namespace game {

namespace {

// The boss kinds live above the monsters and register under this name with a "MonterDead"
// operation; they are reached through it so that every kind derived from it is found.
constexpr const char* kMonterHealthBossType = "Boss";
constexpr const char* kMonterHealthDeathOperation = "MonterDead";

// Limits the value before the cast, since converting an out-of-range floating value to int32_t is
// undefined: 12.9 gives 12, 3e9 gives 2147483647, NaN gives 0.
int32_t HealthTruncatedDamage(float damage) {
    if (std::isnan(damage)) {
        return 0;
    }
    const double whole = std::trunc(static_cast<double>(damage));
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole < lowest ? lowest : (whole > highest ? highest : whole));
}

}  // namespace

void MonterHealth::SetMaxHealth(int32_t value) {
    maxHealth = value;
    currentHealth = value;
}

void MonterHealth::TakenDamage(float damage) {
    if (isDead) {
        return;
    }
    const int32_t amount = HealthTruncatedDamage(damage);
    // Worked in 64 bits because a negative amount raises the hit points and could overflow. With
    // 30 left, 45.7 damage counts as 45 and leaves -15, which is lethal and becomes 0.
    const int64_t left = static_cast<int64_t>(currentHealth) - amount;
    currentHealth = static_cast<int32_t>(
        left > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : left);
    const bool lethal = currentHealth <= 0;
    if (lethal) {
        isDead = true;
        currentHealth = 0;
    }
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("monster_damage",
                   {{"name", gameObject().name()}, {"amount", amount}, {"health", currentHealth}});
    }
    if (lethal) {
        StartDeaths();
    }
}

void MonterHealth::StartDeaths() {
    engine::GameObject& self = gameObject();
    engine::World& w = world();
    if (const engine::TypeInfo* boss = w.types().Find(kMonterHealthBossType)) {
        // A component without type information is skipped, and the search ends at the first boss.
        for (engine::Component* component : self.GetComponents<engine::Component>()) {
            if (component->type() != nullptr && component->type()->IsA(*boss)) {
                w.Invoke(*component, kMonterHealthDeathOperation);
                break;
            }
        }
    }
    if (auto* monster = self.GetComponent<MonterBase>()) {
        monster->MonterDead();
    }
}

}  // namespace game
