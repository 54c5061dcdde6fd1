#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/plants/ShooterPlant.h"

namespace engine {
class GameObject;
}

namespace game {

// A shooter with two muzzles: once its reload time has passed it attacks when the nearest
// collider on its line is a monster's, of whatever row, and at 0.4 of its attack animation fires
// a projectile with a muzzle flash from its first muzzle and, 0.05 s later, from its second. Each
// projectile carries the full damage.
class BellDualGunner : public ShooterPlant {
  public:
    BellDualGunner();

    engine::Ref<engine::GameObject> shoot1;  // the first muzzle
    engine::Ref<engine::GameObject> shoot2;  // the second muzzle

  private:
    engine::Routine Release() override;
    void FireFrom(const engine::Ref<engine::GameObject>& muzzle);
};

}  // namespace game
