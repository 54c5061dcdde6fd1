#include "game/plants/BowGunFlower.h"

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
constexpr float kBowGunFlowerReleaseFactor = 0.7f;
constexpr double kBowGunFlowerStartWait = 0.0;
constexpr float kBowGunFlowerMuzzleOffset = 0.2f;  // the muzzle flash sits this far behind start
constexpr int kBowGunFlowerTrack = 0;
constexpr const char* kBowGunFlowerZombies = "Zombies";

}  // namespace

void BowGunFlower::Awake() {
    zombiesMask_ = 1u << static_cast<uint32_t>(world().layers().IndexOf(kBowGunFlowerZombies));
    timeAttack = 0.0f;
    if (anim && kAttack < animState.size()) {
        if (const engine::AnimationData* attack = anim->FindAnimation(animState[kAttack])) {
            timeAttack = attack->duration;
        }
    }
    timeBullet = timeAttack * kBowGunFlowerReleaseFactor;
    StartRoutine(TestAnim());
    // The first attack can start as soon as a monster is found.
    timer = timeReload;
}

engine::Routine BowGunFlower::TestAnim() {
    co_await engine::Wait(kBowGunFlowerStartWait);
    state = State::Active;
}

void BowGunFlower::Update() {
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

bool BowGunFlower::FindZombie() const {
    const auto* physics = world().GetSystem<engine::PhysicsSystem>();
    if (physics == nullptr || !start || !end) {
        return false;
    }
    // Only the nearest hit counts, whatever its row.
    const engine::RaycastHit2D hit = physics->Linecast(
        start->transform().position().xy(), end->transform().position().xy(), zombiesMask_);
    return hit && hit.collider->gameObject().CompareTag(kBowGunFlowerZombies);
}

void BowGunFlower::MakeSun() {
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("plant_attack", {{"name", gameObject().name()}, {"row", Row()}});
    }
    StartRoutine(MakeBullet());
    StartRoutine(ShootingIE());
}

engine::Routine BowGunFlower::ShootingIE() {
    if (anim && kAttack < animState.size()) {
        anim->SetAnimation(kBowGunFlowerTrack, animState[kAttack], false);
    }
    co_await engine::Wait(timeAttack);
    // The reload counts from here, the end of the attack animation.
    StateIDLE();
    timer = 0.0f;
    check = false;
}

engine::Routine BowGunFlower::MakeBullet() {
    co_await engine::Wait(timeBullet);
    if (!start) {
        co_return;
    }
    engine::World& w = world();
    const engine::Vec3 from = start->transform().position();
    const int row = Row();
    if (softMuzzle && softMuzzle->root) {
        engine::GameObject& muzzle =
            w.Instantiate(*softMuzzle->root,
                          engine::Vec3{from.x - kBowGunFlowerMuzzleOffset, from.y, 0.0f}, 0.0f);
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

void BowGunFlower::StateIDLE() {
    if (anim && kIdle < animState.size()) {
        anim->SetAnimation(kBowGunFlowerTrack, animState[kIdle], true);
    }
}

void BowGunFlower::DeadthState() {
    state = State::Death;
    if (anim) {
        anim->gameObject().SetActive(false);
    }
}

void BowGunFlower::RebonState() {
    state = State::Active;
    if (anim) {
        anim->gameObject().SetActive(true);
    }
    StateIDLE();
}

void BowGunFlower::takedSuperState() {
    timer = timeReloadSuper;
}

void BowGunFlower::MakeSupperBullet() {}

int BowGunFlower::Row() const {
    const auto* oder = gameObject().GetComponent<BaseOder>();
    return oder != nullptr ? oder->Row() : 0;
}

}  // namespace game
