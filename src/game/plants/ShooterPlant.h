#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/plants/BasePlant.h"

namespace engine {
class GameObject;
}

namespace game {

// The attack cycle every shooter runs. Once its reload time has passed, the plant searches its
// line; on a find it plays its attack animation once, releases at its share of it, and then
// idles and reloads from the end of the animation. The super state only counts its time and
// returns to the active one.
//
// Each shooter kind derives from it and keeps its own name; the kind holds only what it makes at
// the release and the fields that release needs. The routines run on the plant, so they end when
// the plant is destroyed or deactivated, not when it dies.
class ShooterPlant : public BasePlant {
  public:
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

  protected:
    // How a shooter looks along its line for a monster to attack.
    enum class Search {
        Nearest,  // the nearest collider on the line must be a monster's, of whatever row
        OwnRow,   // any monster of the plant's own row on the line, past whatever else is on it
    };
    // What sets one shooter kind's cycle apart from the others'.
    struct Tuning {
        float releaseFactor = 0.0f;  // share of the attack animation before the release
        double startWait = 0.0;      // seconds after planting before the plant becomes active
        Search search = Search::Nearest;
    };

    explicit ShooterPlant(Tuning tuning) : tuning_(tuning) {}

    // What the kind makes once `timeBullet` has passed since its attack began. It runs on after
    // the plant's death, and may outlast the attack animation.
    virtual engine::Routine Release() = 0;
    // The monster a successful nearest-hit search found.
    virtual void Found(engine::GameObject& /*monster*/) {}

    // The usual release: a muzzle flash behind the start of the line and a projectile at it.
    void ReleaseFromStart();
    // A trace line for one projectile (or damaging puff) released with the present damage.
    void EmitRelease(int row) const;

    // The super state: nothing starts it yet and it has no attack of its own. Taking it sets the
    // timer to the super state's reload time; its attack releases nothing.
    void takedSuperState();
    void MakeSupperBullet();

  private:
    engine::Routine TestAnim();
    bool FindZombie();
    void MakeSun();
    engine::Routine ShootingIE();
    engine::Routine MakeBullet();

    Tuning tuning_;
    uint32_t zombiesMask_ = 0;
    std::vector<engine::RaycastHit2D> hits_;  // the row search's, kept between searches
};

}  // namespace game
