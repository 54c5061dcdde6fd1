#include "game/plants/ArcherFlower.h"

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
constexpr float kArcherFlowerReleaseFactor = 0.7f;
constexpr double kArcherFlowerStartWait = 0.0;
constexpr float kArcherFlowerMuzzleOffset = 0.2f;  // the muzzle flash sits this far behind start
constexpr int kArcherFlowerTrack = 0;
constexpr const char* kArcherFlowerZombies = "Zombies";

}  // namespace

void ArcherFlower::Awake() {
    zombiesMask_ = 1u << static_cast<uint32_t>(world().layers().IndexOf(kArcherFlowerZombies));
    timeAttack = 0.0f;
    if (anim && kAttack < animState.size()) {
        if (const engine::AnimationData* attack = anim->FindAnimation(animState[kAttack])) {
            timeAttack = attack->duration;
        }
    }
    timeBullet = timeAttack * kArcherFlowerReleaseFactor;
    StartRoutine(TestAnim());
    // The first attack can start as soon as a monster is found.
    timer = timeReload;
}

engine::Routine ArcherFlower::TestAnim() {
    co_await engine::Wait(kArcherFlowerStartWait);
    state = State::Active;
}

void ArcherFlower::Update() {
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

bool ArcherFlower::FindZombie() const {
    const auto* physics = world().GetSystem<engine::PhysicsSystem>();
    const auto* own = gameObject().GetComponent<BaseOder>();
    if (physics == nullptr || own == nullptr || !start || !end) {
        return false;
    }
    // Every hit along the line, so a monster of another row crossing it, or a collider without
    // the monsters' tag, does not hide one of this row behind it.
    for (const engine::RaycastHit2D& hit : physics->LinecastAll(
             start->transform().position().xy(), end->transform().position().xy(), zombiesMask_)) {
        const engine::GameObject& touched = hit.collider->gameObject();
        if (!touched.CompareTag(kArcherFlowerZombies)) {
            continue;
        }
        if (const auto* oder = touched.GetComponent<BaseOder>();
            oder != nullptr && oder->Row() == own->Row()) {
            return true;
        }
    }
    return false;
}

void ArcherFlower::MakeSun() {
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("plant_attack", {{"name", gameObject().name()}, {"row", Row()}});
    }
    StartRoutine(MakeBullet());
    StartRoutine(ShootingIE());
}

engine::Routine ArcherFlower::ShootingIE() {
    if (anim && kAttack < animState.size()) {
        anim->SetAnimation(kArcherFlowerTrack, animState[kAttack], false);
    }
    co_await engine::Wait(timeAttack);
    // The reload counts from here, the end of the attack animation.
    StateIDLE();
    timer = 0.0f;
    check = false;
}

engine::Routine ArcherFlower::MakeBullet() {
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
                          engine::Vec3{from.x - kArcherFlowerMuzzleOffset, from.y, 0.0f}, 0.0f);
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

void ArcherFlower::StateIDLE() {
    if (anim && kIdle < animState.size()) {
        anim->SetAnimation(kArcherFlowerTrack, animState[kIdle], true);
    }
}

void ArcherFlower::DeadthState() {
    state = State::Death;
    if (anim) {
        anim->gameObject().SetActive(false);
    }
}

void ArcherFlower::RebonState() {
    state = State::Active;
    if (anim) {
        anim->gameObject().SetActive(true);
    }
    StateIDLE();
}

void ArcherFlower::takedSuperState() {
    timer = timeReloadSuper;
}

void ArcherFlower::MakeSupperBullet() {}

int ArcherFlower::Row() const {
    const auto* oder = gameObject().GetComponent<BaseOder>();
    return oder != nullptr ? oder->Row() : 0;
}

}  // namespace game
