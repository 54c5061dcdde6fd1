/*
 * Runs an ordinary monster as a state machine stepped by Update: walking, it searches for a plant;
 * standing, it strikes whenever its timer passes timeLoad. A strike is two routines started
 * together, one creating the strike object partway through the swing, the other ending the swing
 * and choosing between standing and walking. The checkHit flag holds Update off meanwhile. Walking
 * begins with SetWalk, and the damage is dealt by the created MonterAttack, not here.
 */
#include "game/monsters/MonterBase.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/content/LayerNames.h"
#include "game/grid/BaseOder.h"
#include "game/monsters/MonterAttack.h"
#include "game/monsters/MonterHealth.h"
#include "game/monsters/Movement.h"
#include "game/services/DeathReports.h"
#include "game/settings/SoundManager.h"

namespace game {

namespace {

constexpr double kMonterWalkStartDelay = 0.1;
constexpr double kMonterDeathReportDelay = 2.0;
constexpr int kMonterDeathSound = 4;
constexpr int kMonterTrack = 0;

// A missing name or an unknown animation counts as 0 s, which turns the waits built on it into
// waits of zero length.
float MonterAnimationDuration(const engine::SkeletonAnimation& figure,
                              const std::vector<std::string>& names, size_t which) {
    if (which >= names.size()) {
        return 0.0f;
    }
    const engine::AnimationData* animation = figure.FindAnimation(names[which]);
    return animation != nullptr ? animation->duration : 0.0f;
}

engine::Vec2 MonterPointOf(const engine::Ref<engine::GameObject>& point) {
    return point ? point->transform().position().xy() : engine::Vec2{};
}

}  // namespace

// Current values are overwritten along with the base ones, so applying a record also refills the
// hit points. Movement's isMove is left alone, so a monster that has not started walking stays
// where it is.
void MonterBase::SetData(const DataMonter::Monter& record) {
    data = record;
    if (Movement* movement = Mover()) {
        movement->basicSpeed = record.speedBasic;
        movement->speed = record.speedBasic;
    }
    if (auto* health = gameObject().GetComponent<MonterHealth>()) {
        health->maxHealth = record.healthBasic;
        health->currentHealth = record.healthBasic;
    }
    timeLoad = record.delayAttack;
    timeLoadBase = record.delayAttack;
    damage = record.damageBasic;
    damageBase = record.damageBasic;
}

void MonterBase::SetDamageBase(int32_t value) {
    damage = value;
    damageBase = value;
}

void MonterBase::SetTimeLoadBase(float value) {
    timeLoad = value;
    timeLoadBase = value;
}

void MonterBase::Awake() {
    // A monster's reach meets a plant or two; made here rather than at the first one it finds.
    constexpr size_t kUsualHits = 4;
    hits_.reserve(kUsualHits);
    if (!anim) {
        return;
    }
    timeAttackAnimation = MonterAnimationDuration(*anim, animState, kAttack);
    // An attack animation of 1.2 s with hitTimePecent 0.5 brings the strike out 0.6 s into the
    // swing.
    timeHitEffect = timeAttackAnimation * hitTimePecent;
    timeDead = MonterAnimationDuration(*anim, animState, kDead);
}

void MonterBase::Start() {
    // Nothing can touch the root until the walk starts.
    SetColliderOn(false);
}

void MonterBase::SetWalk() {
    StartRoutine(SetWalkIE());
}

engine::Routine MonterBase::SetWalkIE() {
    co_await engine::Wait(kMonterWalkStartDelay);
    // A monster killed before its walk began stays dead.
    if (state == MonterState::Dead) {
        co_return;
    }
    SetColliderOn(true);
    WalkOn();
    // The first strike at the first plant comes at once.
    timer = timeLoad;
}

void MonterBase::Update() {
    // The search runs here only while walking. A monster that stops falls through to the standing
    // part below, so with its timer already full it strikes in the same frame.
    if (state == MonterState::Walk && FindTarget()) {
        ChangeState(MonterState::Idle);
        Play(kAttack, true);
        if (Movement* movement = Mover()) {
            movement->isMove = false;
            movement->speed = 0.0f;
        }
    }
    if (state != MonterState::Idle || checkHit) {
        return;
    }
    // The timer runs only while the monster stands between strikes. With a 1.2 s attack and
    // timeLoad 2, strikes start a little over 3.2 s apart, since the comparison below is strict.
    // SetWalkIE fills the timer exactly to timeLoad, and the first frame's time tips it over.
    timer += world().time().deltaTime();
    if (!FindTarget()) {
        // The waiting time already spent is kept.
        WalkOn();
    } else if (timer > timeLoad) {
        checkHit = true;
        MakeHit();
    }
}

bool MonterBase::FindTarget() {
    const auto* physics = world().GetSystem<engine::PhysicsSystem>();
    const BaseOder* own = Oder();
    const int plantsLayer = world().layers().Find(kPlantsLayer);
    // The layer number must be known to be non-negative before it is used as a shift count for the
    // mask.
    if (physics == nullptr || own == nullptr || plantsLayer < 0) {
        return false;
    }
    const uint32_t mask = 1u << static_cast<uint32_t>(plantsLayer);
    physics->LinecastAll(MonterPointOf(RayStart), MonterPointOf(RayEnd), mask, hits_);
    for (const engine::RaycastHit2D& hit : hits_) {
        if (hit.collider == nullptr) {
            continue;
        }
        const engine::GameObject& plant = hit.collider->gameObject();
        if (!plant.CompareTag(kPlantsLayer)) {
            continue;
        }
        // The line may also cross plants of other rows, so the stored row decides, not the
        // position.
        if (const auto* row = plant.GetComponent<BaseOder>();
            row != nullptr && row->Row() == own->Row()) {
            return true;
        }
    }
    return false;
}

void MonterBase::MakeHit() {
    StartRoutine(AttackAnimationIE());
    StartRoutine(HitEffectDame());
}

engine::Routine MonterBase::AttackAnimationIE() {
    Play(kAttack, false);
    co_await engine::Wait(timeAttackAnimation);
    // Both are reset before the test for death. From here the pause until the next strike is
    // counted from zero.
    timer = 0.0f;
    checkHit = false;
    // Without this test a monster killed in mid-swing would walk or stand again over its death
    // animation.
    if (state == MonterState::Dead) {
        co_return;
    }
    if (FindTarget()) {
        // The state is still Idle here, so Update goes on timing the next strike; only the picture
        // changes.
        BackToIDLE();
    } else {
        WalkOn();
    }
}

engine::Routine MonterBase::HitEffectDame() {
    co_await engine::Wait(timeHitEffect);
    if (!HitPrefab || !HitPrefab->root) {
        co_return;
    }
    engine::World& w = world();
    engine::GameObject& strike = w.Instantiate(*HitPrefab->root);
    const BaseOder* own = Oder();
    // A monster without a BaseOder strikes in row 0.
    const int row = own != nullptr ? own->Row() : 0;
    w.SendMessage(strike, "SetRowOder", row, engine::SendMode::RequireReceiver);
    if (auto* attack = strike.GetComponent<MonterAttack>()) {
        // The damage is read when the strike appears, so a change made during the first part of
        // the swing still counts.
        attack->damage = damage;
    }
    if (HitPostion) {
        strike.transform().SetPosition(HitPostion->transform().position());
    }
    if (w.trace().enabled()) {
        w.trace().Emit("strike", {{"name", gameObject().name()}, {"row", row}, {"damage", damage}});
    }
}

void MonterBase::BackToIDLE() {
    Play(kIdle, true);
}

// Call it once per monster: each call plays the sound and starts a report of its own.
void MonterBase::MonterDead() {
    if (SoundManager::instance) {
        SoundManager::instance->PlaySound(kMonterDeathSound);
    }
    StartRoutine(MonterDeadIE());
}

engine::Routine MonterBase::MonterDeadIE() {
    // The Dead state is what stops Update and makes a pending walk start or swing end without
    // changing the state again.
    ChangeState(MonterState::Dead);
    Play(kDead, false);
    if (Movement* movement = Mover()) {
        // Zero speed is enough to hold the monster in place, because Movement multiplies its step
        // by it, even with isMove still set.
        movement->speed = 0.0f;
    }
    SetColliderOn(false);
    engine::World& w = world();
    if (w.trace().enabled()) {
        w.trace().Emit("monster_dead", {{"name", gameObject().name()}});
    }
    // A fixed wait, however long the death animation is.
    co_await engine::Wait(kMonterDeathReportDelay);
    // The battle is looked up after the wait; if there is none by then, the monster is not
    // reported.
    if (DeathReports* battle = DeathReports::OfBattle()) {
        if (w.trace().enabled()) {
            w.trace().Emit("monster_removed", {{"name", gameObject().name()}});
        }
        battle->UpdateListMonter(gameObject());
    }
}

void MonterBase::WalkOn() {
    ChangeState(MonterState::Walk);
    Play(kWalk, true);
    if (Movement* movement = Mover()) {
        movement->isMove = true;
        // Standing has zeroed speed, so it has to be restored from basicSpeed.
        movement->speed = movement->basicSpeed;
    }
}

void MonterBase::ChangeState(MonterState to) {
    const MonterState from = state;
    state = to;
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("monster_state", {{"name", gameObject().name()},
                                     {"from", MonterStateName(from)},
                                     {"to", MonterStateName(to)}});
    }
}

// An index beyond animState, or a monster without a figure, plays nothing; the state change around
// the call stands all the same.
void MonterBase::Play(size_t which, bool loop) {
    if (anim && which < animState.size()) {
        anim->SetAnimation(kMonterTrack, animState[which], loop);
    }
}

void MonterBase::SetColliderOn(bool on) {
    if (auto* collider = gameObject().GetComponent<engine::BoxCollider2D>()) {
        collider->SetEnabled(on);
    }
}

BaseOder* MonterBase::Oder() const {
    return gameObject().GetComponent<BaseOder>();
}

Movement* MonterBase::Mover() const {
    return gameObject().GetComponent<Movement>();
}

}  // namespace game
