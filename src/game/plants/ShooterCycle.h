#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/plants/BasePlant.h"

namespace game {

// How a shooter looks along its line for a monster to attack.
enum class ShooterSearch {
    Nearest,  // the nearest collider on the line must be a monster's, of whatever row
    OwnRow,   // any monster of the plant's own row on the line, past whatever else is on it
};

// What a shooter makes at the release.
enum class ShooterRelease {
    Projectile,  // a projectile at the start of the line and a muzzle flash behind it
    Puff,        // only the flash, which is itself the impact that hurts the monsters it touches
};

// What sets one shooter kind apart from the others.
struct ShooterTuning {
    float releaseFactor = 0.0f;  // share of the attack animation before the release
    double startWait = 0.0;      // seconds after planting before the plant becomes active
    ShooterSearch search = ShooterSearch::Nearest;
    ShooterRelease release = ShooterRelease::Projectile;
};

// The shooter's own fields the cycle reads and writes. They stay members of each shooter, where
// the content sets them by name; these only refer to them.
struct ShooterFields {
    engine::TemplateRef& BulletPrefab;
    engine::TemplateRef& softMuzzle;
    BasePlant::State& state;
    float& timeAttack;
    float& timeSuper;
    float& deltaSupper;
    float& timeReloadSuper;
    float& timeBullet;
    bool& check;
};

// The attack cycle every shooter runs. Once its reload time has passed, the plant searches its
// line; on a find it plays its attack animation once, releases at the tuned share of it, and then
// idles and reloads from the end of the animation. The super state only counts its time and
// returns to the active one.
//
// Each shooter owns one as a member bound to itself and its fields for its whole life. The
// routines run on the plant, so they end when the plant is destroyed or deactivated.
class ShooterCycle {
  public:
    ShooterCycle(BasePlant& plant, ShooterFields fields, ShooterTuning tuning);
    // Bound to one plant: a copy would drive the plant it came from.
    ShooterCycle(const ShooterCycle&) = delete;
    ShooterCycle& operator=(const ShooterCycle&) = delete;

    // The set-up when planting activates the plant: the attack timing from the figure, a full
    // timer, and the start-up wait.
    void Awake();
    void Update();

    void StateIDLE();
    // The figure hides and the cycle stops; the figure shows again and the cycle goes on from
    // the timer it held.
    void DeadthState();
    void RebonState();
    // The super state: nothing starts it yet and it has no attack of its own. Taking it sets the
    // timer to the super state's reload time; its attack releases nothing.
    void takedSuperState();
    void MakeSupperBullet();

  private:
    engine::Routine TestAnim();
    bool FindZombie();
    bool FindZombieOfRow();
    void MakeSun();
    engine::Routine ShootingIE();
    engine::Routine MakeBullet();
    void ReleaseProjectile();
    void ReleasePuff();
    void EmitRelease(int row) const;

    BasePlant& plant_;
    ShooterFields fields_;
    ShooterTuning tuning_;
    uint32_t zombiesMask_ = 0;
    std::vector<engine::RaycastHit2D> hits_;  // the row search's, kept between searches
};

}  // namespace game
