#pragma once

#include "engine/core/Routine.h"
#include "game/plants/ShooterPlant.h"

namespace game {

// A short-range plant: once its reload time has passed it attacks when the nearest collider on
// its line is a monster's, of whatever row, and at 0.7 of its attack animation makes a puff in
// front of itself that hurts the monsters it touches. It releases no projectile.
class DefFlower : public ShooterPlant {
  public:
    DefFlower();

  private:
    engine::Routine Release() override;
};

}  // namespace game
