/*
 * Drives a boss through walking, standing, attacking and dying, while the kinds supply reach and
 * attack through virtual methods. Update acts only in Run and Stand, so in the other states a boss
 * does nothing per frame. An attack leaves the state at Stand and is marked by checkHit:
 * HoldAttack sets it and starts DelayAtk, which clears it, restarts the standing time and picks
 * the next state. MonterDead sets Dead first, and the waits for the walk start and the attack's
 * end test for it before they change the state.
 */
#include "game/bosses/Boss.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/content/LayerNames.h"
#include "game/grid/BaseOder.h"
#include "game/monsters/MonterHealth.h"
#include "game/monsters/Movement.h"
#include "game/monsters/Weapon.h"
#include "game/services/DeathReports.h"
#include "game/settings/SoundManager.h"

namespace game {

namespace {

constexpr double kBossWalkStartDelay = 0.1;
constexpr double kBossDeathReportDelay = 2.0;
constexpr int kBossDeathSound = 4;
constexpr int kBossTrack = 0;

// An unset point gives a default Vec2 instead of a null access.
engine::Vec2 BossPointOf(const engine::Ref<engine::GameObject>& point) {
    return point ? point->transform().position().xy() : engine::Vec2{};
}

}  // namespace

const char* BossStateName(Boss::State state) {
    switch (state) {
        case Boss::State::None:
            return "None";
        case Boss::State::Stand:
            return "Stand";
        case Boss::State::Attacking:
            return "Attacking";
        case Boss::State::Run:
            return "Run";
        case Boss::State::Dead:
            return "Dead";
    }
    return "None";
}

void Boss::SetData(const DataMonter::Monter& record) {
    data = record;
    if (auto* health = gameObject().GetComponent<MonterHealth>()) {
        health->SetMaxHealth(record.healthBasic);
    }
    if (Movement* movement = Mover()) {
        movement->SetBasicSpeed(record.speedBasic);
    }
    SetTimeLoadAtk(record.delayAttack);
    SetDamageBasic(record.damageBasic);
    // The weapons' strikes carry the boss's damage; nothing else gives it to them.
    for (Weapon* weapon : gameObject().GetComponentsInChildren<Weapon>(true)) {
        weapon->SetBaseDamage(record.damageBasic);
    }
}

void Boss::SetTimeLoadAtk(float value) {
    timeLoadAtk = value;
    timeAtk = value;
}

void Boss::SetDamageBasic(int32_t value) {
    damageBasic = value;
    damage = value;
}

void Boss::Start() {
    PlayLoop(idleAnim);
    timeAtkAnimation = AttackLength(0);
    if (auto* order = Oder()) {
        order->FindChildSetRow(transform(), 0);
    }
}

void Boss::Update() {
    const float dt = world().time().deltaTime();
    if (state == State::Run) {
        RunFrame(dt);
    }
    // Tested on its own, not as an else: a boss that RunFrame has just stopped takes its first
    // standing step in the same frame.
    if (state == State::Stand) {
        StandFrame(dt);
    }
}

void Boss::RunFrame(float /*dt*/) {
    if (FindTarget()) {
        MakeIdle();
    }
}

void Boss::StandFrame(float dt) {
    WalkerStand(dt);
}

void Boss::WalkerStand(float dt) {
    if (checkHit) {
        return;
    }
    timer += dt;
    if (!FindTarget()) {
        // The standing time already spent is kept.
        MakeRun();
    } else if (timer > timeLoadAtk) {
        // The comparison is strict: with timeLoadAtk 1.5 and frames of 0.5 s, the timer reads 1.5
        // on the third frame and the attack starts on the fourth, at 2.0. The timer is reset by
        // DelayAtk, not here.
        MakeAttack();
    }
}

bool Boss::PlantInReach(const engine::Ref<engine::GameObject>& from,
                        const engine::Ref<engine::GameObject>& to) {
    const auto* physics = world().GetSystem<engine::PhysicsSystem>();
    const BaseOder* own = Oder();
    const int plantsLayer = world().layers().Find(kPlantsLayer);
    // Without physics, a BaseOder of its own or the plants' layer, nothing is in reach. A negative
    // layer index must be caught before the shift below.
    if (physics == nullptr || own == nullptr || plantsLayer < 0) {
        return false;
    }
    const uint32_t mask = 1u << static_cast<uint32_t>(plantsLayer);
    physics->LinecastAll(BossPointOf(from), BossPointOf(to), mask, hits_);
    for (const engine::RaycastHit2D& hit : hits_) {
        if (hit.collider == nullptr) {
            continue;
        }
        const engine::GameObject& plant = hit.collider->gameObject();
        if (!plant.CompareTag(kPlantsLayer)) {
            continue;
        }
        // A hit in another row is passed over and the search goes on.
        if (const auto* row = plant.GetComponent<BaseOder>();
            row != nullptr && row->Row() == own->Row()) {
            return true;
        }
    }
    return false;
}

void Boss::MakeIdle() {
    ChangeState(State::Stand);
    PlayLoop(idleAnim);
    if (Movement* movement = Mover()) {
        movement->SetIsMove(false);
    }
}

void Boss::MakeRun() {
    ChangeState(State::Run);
    PlayLoop(moveAnims);
    if (Movement* movement = Mover()) {
        movement->SetIsMove(true);
    }
}

float Boss::AttackLength(size_t index) const {
    if (!skelAnim || index >= attackAnims.size()) {
        return 0.0f;
    }
    const engine::AnimationData* animation = skelAnim->FindAnimation(attackAnims[index]);
    return animation != nullptr ? animation->duration : 0.0f;
}

void Boss::HoldAttack(size_t index, float lengthChange) {
    // Blocks WalkerStand until DelayAtk clears it; otherwise the timer, still above timeLoadAtk,
    // would start another attack on the next frame.
    checkHit = true;
    // A 1.2 s animation with a lengthChange of -0.1 holds for 1.1 s. An index past the list counts
    // as length 0 and plays nothing, but the wait is still started.
    timeAtkAnimation = AttackLength(index) + lengthChange;
    if (index < attackAnims.size()) {
        PlayOnce(attackAnims[index]);
    }
    engine::World& w = world();
    if (w.trace().enabled()) {
        w.trace().Emit("boss_attack",
                       {{"name", gameObject().name()},
                        {"anim", index < attackAnims.size() ? attackAnims[index] : ""},
                        {"skill", static_cast<int>(index)},
                        {"hold", timeAtkAnimation}});
    }
    StartRoutine(DelayAtk(timeAtkAnimation));
}

engine::Routine Boss::DelayAtk(float delay) {
    co_await engine::Wait(delay);
    // Without this, a boss killed during its attack would be set back to standing or walking.
    if (state == State::Dead) {
        co_return;
    }
    timer = 0.0f;
    checkHit = false;
    // The kind's hook runs before FindTarget, so a mode it changes already applies when the next
    // state is chosen.
    AttackEnded();
    if (FindTarget()) {
        MakeIdle();
    } else {
        MakeRun();
    }
}

engine::Routine Boss::SetWalkIE() {
    co_await engine::Wait(kBossWalkStartDelay);
    // A boss killed before its walk began stays dead.
    if (state == State::Dead) {
        co_return;
    }
    MakeRun();
}

void Boss::MonterDead() {
    if (SoundManager::instance) {
        SoundManager::instance->PlaySound(kBossDeathSound);
    }
    // Dead is set before the routine starts its wait, so Update stops walking and attacking from
    // here on, and DelayAtk and SetWalkIE give up when their waits end.
    ChangeState(State::Dead);
    StartRoutine(MonterDeadIE());
}

engine::Routine Boss::MonterDeadIE() {
    if (Movement* movement = Mover()) {
        // The state change alone does not touch Movement, so its speed is cleared here.
        movement->speed = 0.0f;
    }
    if (skelAnim) {
        skelAnim->SetAnimation(kBossTrack, deadAnim, false);
        // The parts under the figure (bodies, shields, weapons) go with their parents.
        for (engine::GameObject* child : skelAnim->transform().children()) {
            child->SetActive(false);
        }
    }
    engine::World& w = world();
    if (w.trace().enabled()) {
        w.trace().Emit("boss_dead", {{"name", gameObject().name()}, {"row", Row()}});
    }
    // A fixed wait, however long the death animation is.
    co_await engine::Wait(kBossDeathReportDelay);
    // The battle is looked up after the wait; without one the report is dropped.
    if (DeathReports* battle = DeathReports::OfBattle()) {
        if (w.trace().enabled()) {
            w.trace().Emit("boss_removed", {{"name", gameObject().name()}});
        }
        battle->UpdateListMonter(gameObject());
    }
}

void Boss::PlayLoop(const std::string& name) {
    if (skelAnim) {
        skelAnim->SetAnimation(kBossTrack, name, true);
    }
}

void Boss::PlayOnce(const std::string& name) {
    if (skelAnim) {
        skelAnim->SetAnimation(kBossTrack, name, false);
    }
}

void Boss::ChangeState(State to) {
    const State from = state;
    state = to;
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("boss_state", {{"name", gameObject().name()},
                                  {"from", BossStateName(from)},
                                  {"to", BossStateName(to)}});
    }
}

BaseOder* Boss::Oder() const {
    return gameObject().GetComponent<BaseOder>();
}

Movement* Boss::Mover() const {
    return gameObject().GetComponent<Movement>();
}

int Boss::Row() const {
    const BaseOder* own = Oder();
    // A boss without a BaseOder gives the same answer as one in row 0.
    return own != nullptr ? own->Row() : 0;
}

}  // namespace game
