#pragma once

#include "engine/core/Routine.h"
#include "game/plants/ShooterPlant.h"

namespace game {

// A shooter: once its reload time has passed it attacks when the nearest collider on its line
// is a monster's, of whatever row, and releases a projectile with a muzzle flash at 0.7 of its
// attack animation.
class BowGunFlower : public ShooterPlant {
  public:
    BowGunFlower();

  private:
    engine::Routine Release() override;
};

}  // namespace game
