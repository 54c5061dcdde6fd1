#include "game/plants/SunShine.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grid/BaseOder.h"
#include "game/pickups/Sun.h"
#include "game/plants/PlantShot.h"

namespace game {

namespace {

constexpr double kSunShineStartWait = 2.0;
constexpr int kSunShineTrack = 0;
constexpr int kSunShinePlantSun = 1;  // the kind of sun that rises out of a plant
// The second sun of a buffed production lands up to this far to either side, and this much lower.
constexpr float kSunShineSecondSpread = 0.5f;
constexpr float kSunShineSecondDrop = 0.3f;

}  // namespace

void SunShine::Awake() {
    timeAttack = PlantAttackSeconds(*this);
    // With the default share of 0.6, an animation of 2 seconds gives its sun after 1.2 seconds.
    timeBullet = timeAttack * timeBulletPecent;
    StartRoutine(TestAnim());
}

engine::Routine SunShine::TestAnim() {
    co_await engine::Wait(kSunShineStartWait);
    state = State::Active;
}

void SunShine::Update() {
    if (state != State::Active) {
        return;
    }
    timer += world().time().deltaTime();
    if (!check && timer >= timeReload) {
        check = true;
        MakeSun();
    }
}

void SunShine::MakeSun() {
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("plant_attack", {{"name", gameObject().name()}, {"row", RowOf(gameObject())}});
    }
    StartRoutine(ShootingIE());
    StartRoutine(TakeBulletIE());
}

engine::Routine SunShine::ShootingIE() {
    if (effect) {
        effect->SetActive(true);
        // The order is taken from the figure at each production, so the glow follows a figure
        // whose draw order has changed since the last one.
        if (auto* glow = effect->GetComponentInChildren<engine::SpriteRenderer>(true);
            glow && anim) {
            // Just in front of the plant's figure.
            glow->sortingOrder = anim->sortingOrder() + 1;
        }
    }
    Play(kAttack, false);
    co_await engine::Wait(timeAttack);
    if (effect) {
        effect->SetActive(false);
    }
    check = false;
    // The reload counts from the end of the animation: a reload of 10 seconds and an animation of
    // 2 put about 12 seconds between two starts.
    timer = 0.0f;
    StateIDLE();
}

engine::Routine SunShine::TakeBulletIE() {
    co_await engine::Wait(timeBullet);
    const int row = RowOf(gameObject());
    // Read after the wait, so the sun goes to where the plant stands at the release.
    const engine::Vec3 at = transform().position();
    MakeOneSun(row, at.x, at.y);
    // An attack buff is running.
    if (damagePerShoot > damagePerShootBase) {
        const float r = world().random().Range(-kSunShineSecondSpread, kSunShineSecondSpread);
        // For a plant at (2, 1) and a random offset of -0.3, the second sun lands at (1.7, 0.7).
        MakeOneSun(row, at.x + r, at.y - kSunShineSecondDrop);
    }
}

void SunShine::MakeOneSun(int row, float toX, float toY) {
    // Without a template no sun appears, but the animation and the timer carry on as usual.
    if (!sunPrefab || !sunPrefab->root) {
        return;
    }
    engine::GameObject& copy = world().Instantiate(*sunPrefab->root);
    if (auto* sun = copy.GetComponent<Sun>()) {
        sun->Init(kSunShinePlantSun, row, toX, toY);
    }
}

void SunShine::StateIDLE() {
    Play(kIdle, true);
}

void SunShine::DeadthState() {
    state = State::Death;
    if (anim) {
        anim->gameObject().SetActive(false);
    }
}

void SunShine::RebonState() {
    state = State::Active;
    if (anim) {
        anim->gameObject().SetActive(true);
    }
    StateIDLE();
}

void SunShine::Play(size_t which, bool loop) {
    if (anim && which < animState.size()) {
        anim->SetAnimation(kSunShineTrack, animState[which], loop);
    }
}

}  // namespace game
