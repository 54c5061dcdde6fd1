#include "game/plants/BellFlower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/grid/BaseOder.h"
#include "game/projectiles/BulletBase.h"

namespace game {

namespace {

// The share of the attack animation before the release.
constexpr float kBellFlowerReleaseFactor = 0.4f;
constexpr double kBellFlowerStartWait = 0.0;
constexpr float kBellFlowerMuzzleOffset = 0.2f;  // the muzzle flash sits this far behind start
constexpr int kBellFlowerTrack = 0;
constexpr const char* kBellFlowerZombies = "Zombies";

}  // namespace

void BellFlower::Awake() {
    zombiesMask_ = 1u << static_cast<uint32_t>(world().layers().IndexOf(kBellFlowerZombies));
    timeAttack = 0.0f;
    if (anim && kAttack < animState.size()) {
        if (const engine::AnimationData* attack = anim->FindAnimation(animState[kAttack])) {
            timeAttack = attack->duration;
        }
    }
    timeBullet = timeAttack * kBellFlowerReleaseFactor;
    StartRoutine(TestAnim());
    // The first attack can start as soon as a monster is found.
    timer = timeReload;
}

engine::Routine BellFlower::TestAnim() {
    co_await engine::Wait(kBellFlowerStartWait);
    state = State::Active;
}

void BellFlower::Update() {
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

bool BellFlower::FindZombie() const {
    const auto* physics = world().GetSystem<engine::PhysicsSystem>();
    if (physics == nullptr || !start || !end) {
        return false;
    }
    // Only the nearest hit counts, whatever its row.
    const engine::RaycastHit2D hit = physics->Linecast(
        start->transform().position().xy(), end->transform().position().xy(), zombiesMask_);
    return hit && hit.collider->gameObject().CompareTag(kBellFlowerZombies);
}

void BellFlower::MakeSun() {
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("plant_attack", {{"name", gameObject().name()}, {"row", Row()}});
    }
    StartRoutine(MakeBullet());
    StartRoutine(ShootingIE());
}

engine::Routine BellFlower::ShootingIE() {
    if (anim && kAttack < animState.size()) {
        anim->SetAnimation(kBellFlowerTrack, animState[kAttack], false);
    }
    co_await engine::Wait(timeAttack);
    // The reload counts from here, the end of the attack animation.
    StateIDLE();
    timer = 0.0f;
    check = false;
}

engine::Routine BellFlower::MakeBullet() {
    co_await engine::Wait(timeBullet);
    if (!start) {
        co_return;
    }
    engine::World& w = world();
    const engine::Vec3 from = start->transform().position();
    const int row = Row();
    if (softMuzzle && softMuzzle->root) {
        engine::GameObject& muzzle = w.Instantiate(
            *softMuzzle->root, engine::Vec3{from.x - kBellFlowerMuzzleOffset, from.y, 0.0f}, 0.0f);
        w.SendMessage(muzzle, "SetRowOder", row, engine::SendMode::RequireReceiver);
    }
    if (!BulletPrefab || !BulletPrefab->root) {
        co_return;
    }
    engine::GameObject& bullet = w.Instantiate(*BulletPrefab->root, from, 0.0f);
    w.SendMessage(bullet, "SetRowOder", row, engine::SendMode::RequireReceiver);
    // The damage of this moment: a buff begun during the attack counts.
    if (auto* projectile = bullet.GetComponent<BulletBase>()) {
        projectile->damage = damagePerShoot;
    }
    if (w.trace().enabled()) {
        w.trace().Emit("projectile_release",
                       {{"name", gameObject().name()}, {"row", row}, {"damage", damagePerShoot}});
    }
}

void BellFlower::StateIDLE() {
    if (anim && kIdle < animState.size()) {
        anim->SetAnimation(kBellFlowerTrack, animState[kIdle], true);
    }
}

void BellFlower::DeadthState() {
    state = State::Death;
    if (anim) {
        anim->gameObject().SetActive(false);
    }
}

void BellFlower::RebonState() {
    state = State::Active;
    if (anim) {
        anim->gameObject().SetActive(true);
    }
    StateIDLE();
}

void BellFlower::takedSuperState() {
    timer = timeReloadSuper;
}

void BellFlower::MakeSupperBullet() {}

int BellFlower::Row() const {
    const auto* oder = gameObject().GetComponent<BaseOder>();
    return oder != nullptr ? oder->Row() : 0;
}

}  // namespace game
