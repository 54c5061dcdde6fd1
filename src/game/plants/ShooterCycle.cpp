/*
 * Drives a shooter's attack cycle from the plant's per-frame update. Awake derives the timing and
 * starts the wait that ends in the Active state; from then on Update counts the timer, searches
 * the line and, on a find, starts two routines side by side, one for the animation and one for the
 * release. The flag `check` marks an attack under way, from the find until the animation routine
 * ends. State, timing and flag live in the shooter's own fields, reached by reference, so changes
 * made there take effect here at once.
 */
#include "game/plants/ShooterCycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/grid/BaseOder.h"
#include "game/plants/PlantShot.h"
#include "game/projectiles/BulletAutoDestroy.h"

namespace game {

namespace {

constexpr int kShooterCycleTrack = 0;
constexpr const char* kShooterCycleZombies = "Zombies";

}  // namespace

// Only binds references and reads nothing through them, so it can run while the owning shooter is
// still being constructed.
ShooterCycle::ShooterCycle(BasePlant& plant, ShooterFields fields, ShooterTuning tuning)
    : plant_(plant), fields_(fields), tuning_(tuning) {}

void ShooterCycle::Awake() {
    zombiesMask_ = plant_.world().layers().Mask({kShooterCycleZombies});
    if (tuning_.search == ShooterSearch::OwnRow) {
        // A row's line meets a few monsters at once; made here rather than at the first ones.
        constexpr size_t kUsualHits = 8;
        hits_.reserve(kUsualHits);
    }
    fields_.timeAttack = PlantAttackSeconds(plant_);
    // An animation of 1.2 s with a releaseFactor of 0.5 releases 0.6 s after the attack starts.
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
            // The timer also runs during an attack, but ShootingIE sets it back to 0 at the end.
            // Under a constant target, a 1 s animation and a 2 s reload therefore give an attack
            // about every 3 s.
            plant_.timer += plant_.world().time().deltaTime();
            // No search while an attack is under way or before the reload time has passed.
            if (!fields_.check && plant_.timer >= plant_.timeReload && FindZombie()) {
                // Set before the routines start, because ShootingIE is what clears it; set
                // afterwards, it could stay on for good if that routine ended at once.
                fields_.check = true;
                MakeSun();
            }
            return;
        case BasePlant::State::Shooting:
            plant_.timer += plant_.world().time().deltaTime();
            fields_.deltaSupper += plant_.world().time().deltaTime();
            // Both counters restart, so after the super state the plant waits a full normal reload
            // before it searches again.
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
            return PlantLineMeetsMonster(plant_, zombiesMask_);
        case ShooterSearch::OwnRow:
            return FindZombieOfRow();
    }
    // Reached only by a value that is none of the enumerators; such a plant finds nothing.
    return false;
}

bool ShooterCycle::FindZombieOfRow() {
    const auto* physics = plant_.world().GetSystem<engine::PhysicsSystem>();
    const auto* own = plant_.gameObject().GetComponent<BaseOder>();
    // A plant without a BaseOder has no row to compare, so it finds nothing and does not attack.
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

// Both waits count from the same moment, so a releaseFactor below 1 puts the release before the
// end of the animation. Neither routine waits for the other.
void ShooterCycle::MakeSun() {
    if (engine::Trace& trace = plant_.world().trace(); trace.enabled()) {
        trace.Emit("plant_attack",
                   {{"name", plant_.gameObject().name()}, {"row", RowOf(plant_.gameObject())}});
    }
    plant_.StartRoutine(MakeBullet());
    plant_.StartRoutine(ShootingIE());
}

engine::Routine ShooterCycle::ShootingIE() {
    // Without a figure or an attack name nothing is played, but the routine still runs to its end,
    // so `check` is cleared and the cycle goes on.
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
    // Tested after the wait, since the start may have gone in the meantime and both kinds of
    // release read its position. Leaving here drops only the shot; ShootingIE still finishes the
    // attack.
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
    const int row = RowOf(plant_.gameObject());
    // The trace event is written only when a projectile was made; a muzzle flash alone does not
    // count as a release.
    if (PlantReleaseProjectile(plant_, fields_.BulletPrefab, fields_.softMuzzle, row)) {
        EmitRelease(row);
    }
}

void ShooterCycle::ReleasePuff() {
    if (!fields_.softMuzzle || !fields_.softMuzzle->root) {
        return;
    }
    // No projectile: the puff itself is the impact that hurts the monsters it touches.
    engine::GameObject& puff =
        plant_.world().Instantiate(*fields_.softMuzzle->root, PlantMuzzleSpot(plant_), 0.0f);
    auto* impact = puff.GetComponent<BulletAutoDestroy>();
    if (impact == nullptr) {
        return;
    }
    const int row = RowOf(plant_.gameObject());
    impact->SetRowOder(row);
    // Read at the release, so a damage buff begun during the attack counts.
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
    // Update returns at once in this state, which freezes the timer and stops new searches.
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
    // Comes after the figure is active again, so the idle loop replaces whatever animation it was
    // hidden in.
    StateIDLE();
}

void ShooterCycle::takedSuperState() {
    // Leaves the state alone and only moves the timer: with a timeReload of 5 and a
    // timeReloadSuper of 3, the next search is 2 s away; at 5 or more it can come at the next
    // update.
    plant_.timer = fields_.timeReloadSuper;
}

void ShooterCycle::MakeSupperBullet() {}

}  // namespace game
