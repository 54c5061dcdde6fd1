/*
 * Runs a cannon that fires once per load. Update counts the timer and, when a monster is on the
 * line, starts two routines side by side: MakeBullet releases the projectile partway through the
 * attack, ShootingIE plays the animation and leaves the spent pose. The flag check blocks further
 * shots until ReloadCanonIE clears it, while reloaded tells others that the cannon is spent.
 */
#include "game/plants/CannonSoul.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/content/LayerNames.h"
#include "game/grid/BaseOder.h"
#include "game/plants/PlantShot.h"
#include "game/services/BattleStars.h"

namespace game {

namespace {

constexpr float kCannonReleaseFactor = 0.4f;  // share of the attack animation before the release
constexpr double kCannonStartWait = 0.0;
constexpr float kCannonEffectOffset = 0.2f;  // the reload effect sits this far behind the cannon
constexpr float kCannonReloadDelay = 0.1f;
constexpr double kCannonReloadEffectTime = 0.2;
// A reloaded cannon waits this long before it can fire again.
constexpr float kCannonReadyAfterReload = 0.5f;
constexpr int kCannonTrack = 0;

}  // namespace

void CannonSoul::Awake() {
    zombiesMask_ = world().layers().Mask({kZombiesLayer});
    timeAttack = PlantAttackSeconds(*this);
    // An attack animation of 1 s gives a release at 0.4 s. Without such an animation both times
    // are 0 and neither routine has anything to wait for.
    timeBullet = timeAttack * kCannonReleaseFactor;
    StartRoutine(TestAnim());
    // A full timer lets the cannon fire as soon as it is Active and sees a monster, with no first
    // reload to sit through.
    timer = timeReload;
}

engine::Routine CannonSoul::TestAnim() {
    co_await engine::Wait(kCannonStartWait);
    state = State::Active;
}

void CannonSoul::Update() {
    if (state != State::Active) {
        return;
    }
    timer += world().time().deltaTime();
    // `check` stays set from the shot until a reload, so this is the only attack.
    if (!check && timer >= timeReload && FindZombie()) {
        // Set before the routines start, since the timer stays above timeReload and the next frame
        // would otherwise fire again.
        check = true;
        ReportCannonFired(world());
        MakeSun();
    }
}

bool CannonSoul::FindZombie() const {
    return PlantLineFirstMonster(*this, zombiesMask_) != nullptr;
}

void CannonSoul::MakeSun() {
    StartRoutine(MakeBullet());
    StartRoutine(ShootingIE());
}

engine::Routine CannonSoul::ShootingIE() {
    Play(kAttack, false);
    co_await engine::Wait(timeAttack);
    // Neither `check` nor `timer` is reset: only a reload lets it fire again.
    Play(kSpent, false);
    reloaded = true;
}

engine::Routine CannonSoul::MakeBullet() {
    co_await engine::Wait(timeBullet);
    // FindZombie needed start when the attack began, but that was before the wait, and
    // PlantReleaseProjectile uses it unchecked.
    if (!start) {
        co_return;
    }
    const int row = RowOf(gameObject());
    if (PlantReleaseProjectile(*this, BulletPrefab, softMuzzle, row) && world().trace().enabled()) {
        world().trace().Emit("cannon_shot", {{"row", row}});
    }
}

void CannonSoul::ReloadCanon() {
    StartRoutine(ReloadCanonIE(kCannonReloadDelay));
}

engine::Routine CannonSoul::ReloadCanonIE(float delay) {
    co_await engine::Wait(delay);
    engine::World& w = world();
    const int row = RowOf(gameObject());
    if (reloadEffect && reloadEffect->root) {
        const engine::Vec3 at = transform().position();
        engine::GameObject& effect = w.Instantiate(
            *reloadEffect->root, engine::Vec3{at.x - kCannonEffectOffset, at.y, at.z}, 0.0f);
        w.SendMessage(effect, "SetRowOder", row, engine::SendMode::RequireReceiver);
    }
    co_await engine::Wait(kCannonReloadEffectTime);
    check = false;
    // The timer resumes just short of full: with a timeReload of 4 it is set to 3.5, so Update
    // reaches 4 half a second later.
    timer = timeReload - kCannonReadyAfterReload;
    StateIDLE();
    reloaded = false;
    if (w.trace().enabled()) {
        w.trace().Emit("cannon_reload", {{"row", row}});
    }
}

void CannonSoul::StateIDLE() {
    Play(kIdle, true);
}

void CannonSoul::takedSuperState() {
    timer = timeReloadSuper;
}

void CannonSoul::MakeSupperBullet() {}

void CannonSoul::Play(size_t which, bool loop) {
    if (anim && which < animState.size()) {
        anim->SetAnimation(kCannonTrack, animState[which], loop);
    }
}

}  // namespace game
