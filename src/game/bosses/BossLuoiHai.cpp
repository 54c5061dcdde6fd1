/*
 * Adds a single gate cast to the base walker cycle, steered by skill and fullMana. RunFrame walks
 * to the x limit, StandFrame spends fullMana and starts the cast, and CreateGate opens the gates
 * and starts the last wait. DelayAtk ends that wait through AttackEnded, which sets skill to 0 and
 * hands both frame steps to the walker code.
 */
#include "game/bosses/BossLuoiHai.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/services/BossServices.h"

namespace game {

namespace {

constexpr float kBossLuoiHaiHoldChange = 0.1f;  // its attacks and its cast hold 0.1 s longer
constexpr size_t kBossLuoiHaiCast = 1;

}  // namespace

void BossLuoiHai::SetWalk() {
    StartRoutine(SetWalkIE());
}

void BossLuoiHai::RunFrame(float dt) {
    if (skill == 1) {
        // On the way to the cast the boss walks through plants.
        if (fullMana && transform().position().x < timeCastSkill) {
            MakeIdle();
        }
        return;
    }
    Boss::RunFrame(dt);
}

void BossLuoiHai::StandFrame(float dt) {
    if (skill == 0) {
        WalkerStand(dt);
    } else if (fullMana) {
        // Cleared first so that the cast starts once; with skill still 1, later standing frames do
        // nothing while CreateGate waits.
        fullMana = false;
        MakeSkill();
    }
}

bool BossLuoiHai::FindTarget() {
    return PlantInReach(RayStart, RayEnd);
}

void BossLuoiHai::MakeAttack() {
    HoldAttack(0, kBossLuoiHaiHoldChange);
}

void BossLuoiHai::AttackEnded() {
    skill = 0;
}

void BossLuoiHai::MakeSkill() {
    timeAtkAnimation = AttackLength(kBossLuoiHaiCast) + kBossLuoiHaiHoldChange;
    if (kBossLuoiHaiCast < attackAnims.size()) {
        PlayOnce(attackAnims[kBossLuoiHaiCast]);
    }
    engine::World& w = world();
    if (w.trace().enabled()) {
        w.trace().Emit(
            "boss_cast",
            {{"name", gameObject().name()},
             {"anim", kBossLuoiHaiCast < attackAnims.size() ? attackAnims[kBossLuoiHaiCast] : ""},
             {"x", transform().position().x},
             {"hold", timeAtkAnimation}});
    }
    StartRoutine(CreateGate(timeAtkAnimation));
}

engine::Routine BossLuoiHai::CreateGate(float delay) {
    co_await engine::Wait(delay);
    // A boss that died during its cast opens no gates and stays dead.
    if (state == State::Dead) {
        co_return;
    }
    if (BossServices* battle = BossServices::OfBattle()) {
        battle->CreateTelepotGate(TeleportPr, TelepotLocal, gameObject());
    }
    MakeIdle();
    // Ends the cast the way an attack ends, so skill is 0 before the boss looks for plants.
    StartRoutine(DelayAtk(kStandAfterCast));
}

}  // namespace game
