#include "game/plants/ShooterCycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/grid/BaseOder.h"
#include "game/projectiles/BulletAutoDestroy.h"
#include "game/projectiles/BulletBase.h"

namespace game {

namespace {

constexpr float kShooterCycleMuzzleOffset = 0.2f;  // the muzzle flash sits this far behind start
constexpr int kShooterCycleTrack = 0;
constexpr const char* kShooterCycleZombies = "Zombies";

}  // namespace

ShooterCycle::ShooterCycle(BasePlant& plant, ShooterFields fields, ShooterTuning tuning)
    : plant_(plant), fields_(fields), tuning_(tuning) {}

void ShooterCycle::Awake() {
    zombiesMask_ =
        1u << static_cast<uint32_t>(plant_.world().layers().IndexOf(kShooterCycleZombies));
    if (tuning_.search == ShooterSearch::OwnRow) {
        // A row's line meets a few monsters at once; made here rather than at the first ones.
        constexpr size_t kUsualHits = 8;
        hits_.reserve(kUsualHits);
    }
    fields_.timeAttack = 0.0f;
    if (plant_.anim && BasePlant::kAttack < plant_.animState.size()) {
        if (const engine::AnimationData* attack =
                plant_.anim->FindAnimation(plant_.animState[BasePlant::kAttack])) {
            fields_.timeAttack = attack->duration;
        }
    }
    fields_.timeBullet = fields_.timeAttack * tuning_.releaseFactor;
    plant_.StartRoutine(TestAnim());
    // The first attack can start as soon as a monster is found.
    plant_.timer = plant_.timeReload;
}

engine::Routine ShooterCycle::TestAnim() {
    co_await engine::Wait(tuning_.startWait);
    fields_.state = BasePlant::State::Active;
}

void ShooterCycle::Update() {
    switch (fields_.state) {
        case BasePlant::State::None:
        case BasePlant::State::Death:
            return;
        case BasePlant::State::Active:
            plant_.timer += plant_.world().time().deltaTime();
            // No search while an attack is under way or before the reload time has passed.
            if (!fields_.check && plant_.timer >= plant_.timeReload && FindZombie()) {
                fields_.check = true;
                MakeSun();
            }
            return;
        case BasePlant::State::Shooting:
            plant_.timer += plant_.world().time().deltaTime();
            fields_.deltaSupper += plant_.world().time().deltaTime();
            if (fields_.deltaSupper >= fields_.timeSuper) {
                plant_.timer = 0.0f;
                fields_.deltaSupper = 0.0f;
                fields_.state = BasePlant::State::Active;
            }
            return;
    }
}

bool ShooterCycle::FindZombie() {
    switch (tuning_.search) {
        case ShooterSearch::Nearest:
            return FindNearestZombie();
        case ShooterSearch::OwnRow:
            return FindZombieOfRow();
    }
    return false;
}

bool ShooterCycle::FindNearestZombie() const {
    const auto* physics = plant_.world().GetSystem<engine::PhysicsSystem>();
    if (physics == nullptr || !plant_.start || !plant_.end) {
        return false;
    }
    // Only the nearest hit counts, whatever its row.
    const engine::RaycastHit2D hit =
        physics->Linecast(plant_.start->transform().position().xy(),
                          plant_.end->transform().position().xy(), zombiesMask_);
    return hit && hit.collider->gameObject().CompareTag(kShooterCycleZombies);
}

bool ShooterCycle::FindZombieOfRow() {
    const auto* physics = plant_.world().GetSystem<engine::PhysicsSystem>();
    const auto* own = plant_.gameObject().GetComponent<BaseOder>();
    if (physics == nullptr || own == nullptr || !plant_.start || !plant_.end) {
        return false;
    }
    // Every hit along the line, so a monster of another row crossing it, or a collider without
    // the monsters' tag, does not hide one of this row behind it.
    physics->LinecastAll(plant_.start->transform().position().xy(),
                         plant_.end->transform().position().xy(), zombiesMask_, hits_);
    for (const engine::RaycastHit2D& hit : hits_) {
        const engine::GameObject& touched = hit.collider->gameObject();
        if (!touched.CompareTag(kShooterCycleZombies)) {
            continue;
        }
        if (const auto* oder = touched.GetComponent<BaseOder>();
            oder != nullptr && oder->Row() == own->Row()) {
            return true;
        }
    }
    return false;
}

void ShooterCycle::MakeSun() {
    if (engine::Trace& trace = plant_.world().trace(); trace.enabled()) {
        trace.Emit("plant_attack", {{"name", plant_.gameObject().name()}, {"row", Row()}});
    }
    plant_.StartRoutine(MakeBullet());
    plant_.StartRoutine(ShootingIE());
}

engine::Routine ShooterCycle::ShootingIE() {
    if (plant_.anim && BasePlant::kAttack < plant_.animState.size()) {
        plant_.anim->SetAnimation(kShooterCycleTrack, plant_.animState[BasePlant::kAttack], false);
    }
    co_await engine::Wait(fields_.timeAttack);
    // The reload counts from here, the end of the attack animation.
    StateIDLE();
    plant_.timer = 0.0f;
    fields_.check = false;
}

engine::Routine ShooterCycle::MakeBullet() {
    co_await engine::Wait(fields_.timeBullet);
    if (!plant_.start) {
        co_return;
    }
    if (tuning_.release == ShooterRelease::Puff) {
        ReleasePuff();
    } else {
        ReleaseProjectile();
    }
}

void ShooterCycle::ReleaseProjectile() {
    engine::World& w = plant_.world();
    const engine::Vec3 from = plant_.start->transform().position();
    const int row = Row();
    if (fields_.softMuzzle && fields_.softMuzzle->root) {
        engine::GameObject& muzzle =
            w.Instantiate(*fields_.softMuzzle->root,
                          engine::Vec3{from.x - kShooterCycleMuzzleOffset, from.y, 0.0f}, 0.0f);
        w.SendMessage(muzzle, "SetRowOder", row, engine::SendMode::RequireReceiver);
    }
    if (!fields_.BulletPrefab || !fields_.BulletPrefab->root) {
        return;
    }
    engine::GameObject& bullet = w.Instantiate(*fields_.BulletPrefab->root, from, 0.0f);
    w.SendMessage(bullet, "SetRowOder", row, engine::SendMode::RequireReceiver);
    // The damage of this moment: a buff begun during the attack counts.
    if (auto* projectile = bullet.GetComponent<BulletBase>()) {
        projectile->damage = plant_.damagePerShoot;
    }
    EmitRelease(row);
}

void ShooterCycle::ReleasePuff() {
    if (!fields_.softMuzzle || !fields_.softMuzzle->root) {
        return;
    }
    // No projectile: the puff itself is the impact that hurts the monsters it touches.
    engine::World& w = plant_.world();
    const engine::Vec3 from = plant_.start->transform().position();
    engine::GameObject& puff =
        w.Instantiate(*fields_.softMuzzle->root,
                      engine::Vec3{from.x - kShooterCycleMuzzleOffset, from.y, 0.0f}, 0.0f);
    auto* impact = puff.GetComponent<BulletAutoDestroy>();
    if (impact == nullptr) {
        return;
    }
    const int row = Row();
    impact->SetRowOder(row);
    impact->damage = plant_.damagePerShoot;
    EmitRelease(row);
}

void ShooterCycle::EmitRelease(int row) const {
    if (engine::Trace& trace = plant_.world().trace(); trace.enabled()) {
        trace.Emit("projectile_release", {{"name", plant_.gameObject().name()},
                                          {"row", row},
                                          {"damage", plant_.damagePerShoot}});
    }
}

void ShooterCycle::StateIDLE() {
    if (plant_.anim && BasePlant::kIdle < plant_.animState.size()) {
        plant_.anim->SetAnimation(kShooterCycleTrack, plant_.animState[BasePlant::kIdle], true);
    }
}

void ShooterCycle::DeadthState() {
    fields_.state = BasePlant::State::Death;
    if (plant_.anim) {
        plant_.anim->gameObject().SetActive(false);
    }
}

void ShooterCycle::RebonState() {
    fields_.state = BasePlant::State::Active;
    if (plant_.anim) {
        plant_.anim->gameObject().SetActive(true);
    }
    StateIDLE();
}

void ShooterCycle::takedSuperState() {
    plant_.timer = fields_.timeReloadSuper;
}

void ShooterCycle::MakeSupperBullet() {}

int ShooterCycle::Row() const {
    const auto* oder = plant_.gameObject().GetComponent<BaseOder>();
    return oder != nullptr ? oder->Row() : 0;
}

}  // namespace game
