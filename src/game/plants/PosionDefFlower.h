#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/plants/ShooterPlant.h"

namespace engine {
class GameObject;
}

namespace game {

// A shooter that drops poison on the monster it saw: once its reload time has passed it attacks
// when the nearest collider on its line is a monster's, of whatever row, and remembers it. At 0.5
// of its attack animation it releases its projectile at Expo; 1.4 s later it moves the projectile
// to above where that monster will be after another 1.4 s of walking and lets it fall onto it.
class PosionDefFlower : public ShooterPlant {
  public:
    PosionDefFlower();

    engine::Ref<engine::GameObject> Expo;    // where flash and projectile are made
    engine::Ref<engine::GameObject> target;  // the monster the last successful search found

  private:
    engine::Routine Release() override;
    void Found(engine::GameObject& monster) override;
    // Moves the projectile ahead of the remembered monster and turns it into a falling one.
    void DropOnTarget(engine::GameObject& projectile);
};

}  // namespace game
