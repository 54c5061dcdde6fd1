#pragma once

#include "engine/core/Routine.h"
#include "game/plants/ShooterPlant.h"

namespace game {

// A shooter that does nothing for 2 s after planting: once its reload time has passed it
// attacks when the nearest collider on its line is a monster's, of whatever row, and releases a
// projectile with a muzzle flash at 0.4 of its attack animation.
class BazokaSprout : public ShooterPlant {
  public:
    BazokaSprout();

  private:
    engine::Routine Release() override;
};

}  // namespace game
