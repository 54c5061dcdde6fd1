#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "game/plants/BasePlant.h"

namespace game {

// The one-shot guard at the left end of a row. It fires one projectile at the first monster that
// comes into its range and then stays spent, in its after-shot pose, until the reload magic
// reloads it. The battle controller activates it and gives it its row; at victory each cannon
// still loaded becomes a gold coin.
class CannonSoul : public BasePlant {
  public:
    // Index into animState of the pose after a shot.
    static constexpr size_t kSpent = 2;

    engine::TemplateRef BulletPrefab;  // the projectile; carries BulletBase
    engine::TemplateRef softMuzzle;    // the muzzle flash; carries BulletAutoDestroy
    engine::TemplateRef reloadEffect;  // shown when the cannon is reloaded
    State state = State::None;
    float timeAttack = 0.0f;  // length of the attack animation
    // The super state of the shooters; nothing starts it.
    float timeSuper = 5.0f;
    float deltaSupper = 0.0f;
    float timeReloadSuper = 0.5f;
    float timeBullet = 0.0f;  // from the start of the attack to its release
    bool check = false;       // an attack has started and the cannon has not been reloaded since
    bool reloaded = false;    // despite the name: it has fired and waits for a reload

    // True means spent.
    bool Reloaded() const { return reloaded; }
    void SetReloaded(bool value) { reloaded = value; }

    // The set-up on activation: the attack timing from the figure, a full timer, the start-up
    // wait.
    void Awake() override;
    void Update() override;

    void StateIDLE();
    // Loaded again 0.3 s from now, with the reload effect at 0.1 s. It does not look at
    // Reloaded: the skill bar only offers it to a spent cannon.
    void ReloadCanon();

  private:
    engine::Routine TestAnim();
    bool FindZombie() const;
    void MakeSun();
    engine::Routine MakeBullet();
    engine::Routine ShootingIE();
    engine::Routine ReloadCanonIE(float delay);
    // The super state of every plant: nothing starts it yet.
    void takedSuperState();
    void MakeSupperBullet();
    void Play(size_t which, bool loop);

    uint32_t zombiesMask_ = 0;
};

}  // namespace game
