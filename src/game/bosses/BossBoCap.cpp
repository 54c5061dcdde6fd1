/*
 * Adds a skill mode to the walker cycle: skill selects both the reach in FindTarget and the
 * animation in MakeAttack, attacks switch it on, and walking time switches it off.
 */
#include "game/bosses/BossBoCap.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace game {

namespace {

constexpr float kBossBoCapHoldChange = -0.1f;

}  // namespace

void BossBoCap::SetWalk() {
    StartRoutine(SetWalkIE());
}

void BossBoCap::RunFrame(float dt) {
    if (skill == 1) {
        timeReloadSkill += dt;
        // Walking time adds up over separate walks. The mode ends before the base step, so this
        // frame's search already uses RayEnd.
        if (timeReloadSkill > kSkillWalkLimit) {
            timeReloadSkill = 0.0f;
            ReloadSkill();
        }
    }
    Boss::RunFrame(dt);
}

bool BossBoCap::FindTarget() {
    return PlantInReach(RayStart, skill == 1 ? RayEnd2 : RayEnd);
}

void BossBoCap::MakeAttack() {
    // Attacks before counting: with limitSkill 3, attacks one to three play attackAnims[0], and
    // the fourth is the first to play attackAnims[1].
    HoldAttack(static_cast<size_t>(skill), kBossBoCapHoldChange);
    if (bossID == kSkillBossID && skill == 0) {
        ++countSkill;
        // The attack that reaches the limit is still an ordinary one.
        if (countSkill >= limitSkill) {
            skill = 1;
            engine::World& w = world();
            if (w.trace().enabled()) {
                w.trace().Emit("boss_skill_mode", {{"name", gameObject().name()}, {"on", true}});
            }
        }
    }
}

void BossBoCap::ReloadSkill() {
    if (bossID != kSkillBossID || skill != 1) {
        return;
    }
    skill = 0;
    countSkill = 0;
    limitSkill = kLimitAfterSkill;
    engine::World& w = world();
    if (w.trace().enabled()) {
        w.trace().Emit("boss_skill_mode", {{"name", gameObject().name()}, {"on", false}});
    }
}

}  // namespace game
