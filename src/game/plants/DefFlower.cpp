#include "game/plants/DefFlower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/grid/BaseOder.h"
#include "game/projectiles/BulletAutoDestroy.h"

namespace game {

namespace {

// The share of the attack animation before the release.
constexpr float kDefFlowerReleaseFactor = 0.7f;
constexpr double kDefFlowerStartWait = 0.0;
constexpr float kDefFlowerMuzzleOffset = 0.2f;  // the muzzle flash sits this far behind start
constexpr int kDefFlowerTrack = 0;
constexpr const char* kDefFlowerZombies = "Zombies";

}  // namespace

void DefFlower::Awake() {
    zombiesMask_ = 1u << static_cast<uint32_t>(world().layers().IndexOf(kDefFlowerZombies));
    timeAttack = 0.0f;
    if (anim && kAttack < animState.size()) {
        if (const engine::AnimationData* attack = anim->FindAnimation(animState[kAttack])) {
            timeAttack = attack->duration;
        }
    }
    timeBullet = timeAttack * kDefFlowerReleaseFactor;
    StartRoutine(TestAnim());
    // The first attack can start as soon as a monster is found.
    timer = timeReload;
}

engine::Routine DefFlower::TestAnim() {
    co_await engine::Wait(kDefFlowerStartWait);
    state = State::Active;
}

void DefFlower::Update() {
    switch (state) {
        case State::None:
        case State::Death:
            return;
        case State::Active:
            timer += world().time().deltaTime();
            // No search while an attack is under way or before the reload time has passed.
            if (!check && timer >= timeReload && FindZombie()) {
                check = true;
                MakeSun();
            }
            return;
        case State::Shooting:
            timer += world().time().deltaTime();
            deltaSupper += world().time().deltaTime();
            if (deltaSupper >= timeSuper) {
                timer = 0.0f;
                deltaSupper = 0.0f;
                state = State::Active;
            }
            return;
    }
}

bool DefFlower::FindZombie() const {
    const auto* physics = world().GetSystem<engine::PhysicsSystem>();
    if (physics == nullptr || !start || !end) {
        return false;
    }
    // Only the nearest hit counts, whatever its row.
    const engine::RaycastHit2D hit = physics->Linecast(
        start->transform().position().xy(), end->transform().position().xy(), zombiesMask_);
    return hit && hit.collider->gameObject().CompareTag(kDefFlowerZombies);
}

void DefFlower::MakeSun() {
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("plant_attack", {{"name", gameObject().name()}, {"row", Row()}});
    }
    StartRoutine(MakeBullet());
    StartRoutine(ShootingIE());
}

engine::Routine DefFlower::ShootingIE() {
    if (anim && kAttack < animState.size()) {
        anim->SetAnimation(kDefFlowerTrack, animState[kAttack], false);
    }
    co_await engine::Wait(timeAttack);
    // The reload counts from here, the end of the attack animation.
    StateIDLE();
    timer = 0.0f;
    check = false;
}

engine::Routine DefFlower::MakeBullet() {
    co_await engine::Wait(timeBullet);
    if (!start || !softMuzzle || !softMuzzle->root) {
        co_return;
    }
    // No projectile: the puff itself is the impact that hurts the monsters it touches.
    engine::World& w = world();
    const engine::Vec3 from = start->transform().position();
    engine::GameObject& puff = w.Instantiate(
        *softMuzzle->root, engine::Vec3{from.x - kDefFlowerMuzzleOffset, from.y, 0.0f}, 0.0f);
    auto* impact = puff.GetComponent<BulletAutoDestroy>();
    if (impact == nullptr) {
        co_return;
    }
    const int row = Row();
    impact->SetRowOder(row);
    impact->damage = damagePerShoot;
    if (w.trace().enabled()) {
        w.trace().Emit("projectile_release",
                       {{"name", gameObject().name()}, {"row", row}, {"damage", damagePerShoot}});
    }
}

void DefFlower::StateIDLE() {
    if (anim && kIdle < animState.size()) {
        anim->SetAnimation(kDefFlowerTrack, animState[kIdle], true);
    }
}

void DefFlower::DeadthState() {
    state = State::Death;
    if (anim) {
        anim->gameObject().SetActive(false);
    }
}

void DefFlower::RebonState() {
    state = State::Active;
    if (anim) {
        anim->gameObject().SetActive(true);
    }
    StateIDLE();
}

void DefFlower::takedSuperState() {
    timer = timeReloadSuper;
}

void DefFlower::MakeSupperBullet() {}

int DefFlower::Row() const {
    const auto* oder = gameObject().GetComponent<BaseOder>();
    return oder != nullptr ? oder->Row() : 0;
}

}  // namespace game
