#pragma once

#include "engine/core/Routine.h"
#include "game/plants/ShooterPlant.h"

namespace game {

// A shooter that fires bursts: once its reload time has passed it attacks when the nearest
// collider on its line is a monster's, of whatever row, and from 0.2 of its attack animation on
// fires four projectiles, each with its own muzzle flash, 0.04 s apart and scattered a little
// around the start of its line. Each carries the damage of the moment it leaves.
class BlueRoseGunner : public ShooterPlant {
  public:
    BlueRoseGunner();

  private:
    engine::Routine Release() override;
    void FireOne();
};

}  // namespace game
