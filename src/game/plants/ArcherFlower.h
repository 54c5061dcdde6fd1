#pragma once

#include "engine/core/Routine.h"
#include "game/plants/ShooterPlant.h"

namespace game {

// A shooter: once its reload time has passed it looks along its row for a monster of its own
// row, plays its attack animation once and, at 0.7 of it, releases a projectile with a muzzle
// flash; it then idles and reloads. A hit of another row crossing the line does not count.
class ArcherFlower : public ShooterPlant {
  public:
    ArcherFlower();

  private:
    engine::Routine Release() override;
};

}  // namespace game
