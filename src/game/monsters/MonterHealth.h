#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// The hit points of a monster or boss, on its root object. The only way they lose hit points
// is TakenDamage; the hit that uses them up starts the death, once.
class MonterHealth final : public engine::Component {
  public:
    int32_t maxHealth = 200;
    int32_t currentHealth = 200;  // never below 0 after a hit
    bool isDead = false;          // set once the hit points ran out; never cleared

    // The damage counts truncated toward zero. The lethal hit starts the death of the object's
    // boss first, then of its ordinary monster behaviour; hits after it change nothing.
    void TakenDamage(float damage);

    int32_t MaxHealth() const { return maxHealth; }
    // Full hit points: sets both the maximum and the remaining ones.
    void SetMaxHealth(int32_t value);
    int32_t CurrentHealth() const { return currentHealth; }
    void SetCurrentHealth(int32_t value) { currentHealth = value; }

  private:
    void StartDeaths();
};

}  // namespace game
