#pragma once

#include "engine/core/Routine.h"
#include "game/plants/ShooterPlant.h"

namespace game {

// A quick shooter: once its reload time has passed it attacks when the nearest collider on its
// line is a monster's, of whatever row, and releases a projectile with a muzzle flash at 0.1 of
// its attack animation.
class RoseGunner : public ShooterPlant {
  public:
    RoseGunner();

  private:
    engine::Routine Release() override;
};

}  // namespace game
