#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// A hittable part of a monster's figure, two levels below the monster's root: hits on it go to
// the root's hit points.
class Body final : public engine::Component {
  public:
    int32_t row = 0;  // the battle never sets it

    void TakenDamage(int damage);
    // Moves the whole monster (the root two levels up).
    void Teleport(engine::Vec3 position);

    int32_t Row() const { return row; }
    void SetRow(int32_t value) { row = value; }

  private:
    engine::GameObject* MonsterRoot() const;
};

}  // namespace game
