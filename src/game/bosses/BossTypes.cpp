#include "game/bosses/BossTypes.h"

#include <string>

#include "engine/data/Reflect.h"
#include "game/bosses/BoneFollower.h"
#include "game/bosses/Boss.h"
#include "game/bosses/BossBoCap.h"
#include "game/bosses/BossGiao.h"
#include "game/bosses/BossMotMat.h"

namespace game {

namespace {

// The kinds that attack with attackAnims[1] need it in the figure's list.
template <class Kind>
void BossTypesNeedSkillAnimation(Kind& boss, engine::LoadContext& ctx) {
    if (boss.attackAnims.size() < 2) {
        ctx.Fail(
            "this boss needs two attack animations in attackAnims (the attack and the skill), "
            "found " +
            std::to_string(boss.attackAnims.size()));
    }
}

template <class Kind>
void BossTypesNeedAttackAnimation(Kind& boss, engine::LoadContext& ctx) {
    if (boss.attackAnims.empty()) {
        ctx.Fail("a boss needs its attack animation in attackAnims, found none");
    }
}

}  // namespace

void RegisterBossTypes(engine::TypeRegistry& types) {
    types.Enum<Boss::State>("Boss.State",
                            {{"None", 0}, {"Stand", 1}, {"Attacking", 2}, {"Run", 3}, {"Dead", 4}});

    types.Component<Boss>("Boss")
        .Field("idleAnim", &Boss::idleAnim)
        .Field("moveAnims", &Boss::moveAnims)
        .Field("attackAnims", &Boss::attackAnims)
        .Field("deadAnim", &Boss::deadAnim)
        .Field("skelAnim", &Boss::skelAnim)
        .Field("state", &Boss::state)
        .Field("bossID", &Boss::bossID)
        .Field("timeLoadAtk", &Boss::timeLoadAtk)
        .Field("timeAtkAnimation", &Boss::timeAtkAnimation)
        .Field("checkHit", &Boss::checkHit)
        .Field("timer", &Boss::timer)
        .Field("data", &Boss::data)
        .Field("timeAtk", &Boss::timeAtk)
        .Field("damageBasic", &Boss::damageBasic)
        .Field("damage", &Boss::damage)
        .Method("SetWalk", &Boss::SetWalk)
        .Method("MonterDead", &Boss::MonterDead);

    types.Component<BossBoCap>("BossBoCap")
        .Base<Boss>()
        .Field("RayStart", &BossBoCap::RayStart)
        .Field("RayEnd", &BossBoCap::RayEnd)
        .Field("RayEnd2", &BossBoCap::RayEnd2)
        .Field("skill", &BossBoCap::skill)
        .Field("countSkill", &BossBoCap::countSkill)
        .Field("limitSkill", &BossBoCap::limitSkill)
        .Field("timeReloadSkill", &BossBoCap::timeReloadSkill)
        .AfterLoad(BossTypesNeedSkillAnimation<BossBoCap>);
    types.Component<BossGiao>("BossGiao").Base<BossBoCap>();

    types.Component<BossMotMat>("BossMotMat")
        .Base<Boss>()
        .Field("RayStart", &BossMotMat::RayStart)
        .Field("RayEnd", &BossMotMat::RayEnd)
        .Field("countSkill", &BossMotMat::countSkill)
        .Field("limitSkill", &BossMotMat::limitSkill)
        .Field("timeReloadSkill", &BossMotMat::timeReloadSkill)
        .AfterLoad(BossTypesNeedAttackAnimation<BossMotMat>);

    types.Component<BoneFollower>("BoneFollower")
        .Field("figure", &BoneFollower::figure)
        .Field("bone", &BoneFollower::bone)
        .Field("offset", &BoneFollower::offset);
}

}  // namespace game
