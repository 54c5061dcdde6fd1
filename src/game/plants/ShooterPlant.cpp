#include "game/plants/ShooterPlant.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/content/LayerNames.h"
#include "game/grid/BaseOder.h"
#include "game/plants/PlantShot.h"

namespace game {

namespace {

constexpr int kShooterTrack = 0;

}  // namespace

void ShooterPlant::Awake() {
    zombiesMask_ = world().layers().Mask({kZombiesLayer});
    if (tuning_.search == Search::OwnRow) {
        // A row's line meets a few monsters at once; made here rather than at the first ones.
        constexpr size_t kUsualHits = 8;
        hits_.reserve(kUsualHits);
    }
    timeAttack = PlantAttackSeconds(*this);
    timeBullet = timeAttack * tuning_.releaseFactor;
    StartRoutine(TestAnim());
    // The first attack can start as soon as a monster is found.
    timer = timeReload;
}

engine::Routine ShooterPlant::TestAnim() {
    co_await engine::Wait(tuning_.startWait);
    state = State::Active;
}

void ShooterPlant::Update() {
    switch (state) {
        case State::None:
        case State::Death:
            return;
        case State::Active:
            timer += world().time().deltaTime();
            // No search while an attack is under way or before the reload time has passed.
            if (!check && timer >= timeReload && FindZombie()) {
                // Set before the routines start, so that the Update calls during the animation
                // neither search nor begin a second attack.
                check = true;
                MakeSun();
            }
            return;
        case State::Shooting:
            timer += world().time().deltaTime();
            deltaSupper += world().time().deltaTime();
            if (deltaSupper >= timeSuper) {
                // Leaving the super state empties the timer, so a whole reload passes before the
                // next search.
                timer = 0.0f;
                deltaSupper = 0.0f;
                state = State::Active;
            }
            return;
    }
}

bool ShooterPlant::FindZombie() {
    switch (tuning_.search) {
        case Search::Nearest:
            if (engine::GameObject* monster = PlantLineFirstMonster(*this, zombiesMask_)) {
                // Only this search names its target, and it does so before the attack starts; the
                // row search just reports that there is one.
                Found(*monster);
                return true;
            }
            return false;
        case Search::OwnRow:
            return PlantLineMeetsMonsterOfRow(*this, zombiesMask_, hits_);
    }
    return false;
}

void ShooterPlant::MakeSun() {
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("plant_attack", {{"name", gameObject().name()}, {"row", RowOf(gameObject())}});
    }
    StartRoutine(MakeBullet());
    StartRoutine(ShootingIE());
}

engine::Routine ShooterPlant::ShootingIE() {
    // A figure without an attack animation skips the playing only; the wait below still runs and
    // the cycle goes on.
    if (anim && kAttack < animState.size()) {
        anim->SetAnimation(kShooterTrack, animState[kAttack], false);
    }
    co_await engine::Wait(timeAttack);
    // The reload counts from here, the end of the attack animation.
    StateIDLE();
    timer = 0.0f;
    // The routine outlives the plant's death, so the flag is cleared then too and a revived plant
    // can attack again.
    check = false;
}

engine::Routine ShooterPlant::MakeBullet() {
    co_await engine::Wait(timeBullet);
    co_await Release();
}

void ShooterPlant::ReleaseFromStart() {
    if (!start) {
        return;
    }
    const int row = RowOf(gameObject());
    // The trace line is written only when a projectile really came out.
    if (PlantReleaseProjectile(*this, BulletPrefab, softMuzzle, row)) {
        EmitRelease(row);
    }
}

void ShooterPlant::EmitRelease(int row) const {
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("projectile_release",
                   {{"name", gameObject().name()}, {"row", row}, {"damage", damagePerShoot}});
    }
}

void ShooterPlant::StateIDLE() {
    if (anim && kIdle < animState.size()) {
        anim->SetAnimation(kShooterTrack, animState[kIdle], true);
    }
}

void ShooterPlant::DeadthState() {
    state = State::Death;
    if (anim) {
        anim->gameObject().SetActive(false);
    }
}

void ShooterPlant::RebonState() {
    state = State::Active;
    if (anim) {
        anim->gameObject().SetActive(true);
    }
    StateIDLE();
}

void ShooterPlant::takedSuperState() {
    timer = timeReloadSuper;
}

void ShooterPlant::MakeSupperBullet() {}

}  // namespace game
