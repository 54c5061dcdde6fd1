#pragma once

#include "engine/data/Assets.h"
#include "game/plants/BasePlant.h"
#include "game/plants/ShooterCycle.h"

namespace game {

// A quick shooter: once its reload time has passed it attacks when the nearest collider on its
// line is a monster's, of whatever row, and releases a projectile with a muzzle flash at 0.1 of
// its attack animation.
class RoseGunner : public BasePlant {
  public:
    RoseGunner();

    engine::TemplateRef BulletPrefab;  // the projectile; carries BulletBase
    engine::TemplateRef softMuzzle;    // the muzzle flash; carries BulletAutoDestroy
    State state = State::None;
    float timeAttack = 0.0f;  // length of the attack animation
    float timeSuper = 5.0f;   // length of the super state
    float deltaSupper = 0.0f;
    float timeReloadSuper = 0.5f;
    float timeBullet = 0.0f;  // from the start of an attack to its release
    bool check = false;       // an attack is under way

    // The set-up when planting activates the plant: the attack timing from the figure, a full
    // timer, and the start-up wait.
    void Awake() override;
    void Update() override;

    void StateIDLE();
    // Receivers of the health's messages: the figure hides and the cycle stops; the figure
    // shows again and the cycle goes on from the timer it held.
    void DeadthState();
    void RebonState();

  private:
    ShooterCycle cycle_;
};

}  // namespace game
