/*
 * Describes the boss components to the type registry, tying content names to members, base types
 * and callable methods. The state enum and Boss come first, then the kinds that name Boss or
 * BossBoCap as their base, then the gate and the bone follower. Load checks on the kinds compare
 * the length of attackAnims with the indices their attacks use, so a short list is reported at
 * load and doesn't show up later as an attack without animation.
 */
#include "game/bosses/BossTypes.h"

#include <string>

#include "engine/data/Reflect.h"
#include "game/bosses/BoneFollower.h"
#include "game/bosses/Boss.h"
#include "game/bosses/BossBoCap.h"
#include "game/bosses/BossGiao.h"
#include "game/bosses/BossLuoiHai.h"
#include "game/bosses/BossMotMat.h"
#include "game/bosses/BossPhapSu.h"
#include "game/bosses/GateTelepot.h"

namespace game {

namespace {

// The kinds that attack with attackAnims[1] need it in the figure's list.
template <class Kind>
void BossTypesNeedSkillAnimation(Kind& boss, engine::LoadContext& ctx) {
    // Index 1 exists only from two entries on; a list with one name fails with "found 1". For
    // BossBoCap the check applies whatever its bossID, even though only kSkillBossID enters the
    // skill mode by attacking.
    if (boss.attackAnims.size() < 2) {
        ctx.Fail(
            "this boss needs two attack animations in attackAnims (the attack and the skill), "
            "found " +
            std::to_string(boss.attackAnims.size()));
    }
}

// For a kind that uses only attackAnims[0], one entry is enough.
template <class Kind>
void BossTypesNeedAttackAnimation(Kind& boss, engine::LoadContext& ctx) {
    if (boss.attackAnims.empty()) {
        ctx.Fail("a boss needs its attack animation in attackAnims, found none");
    }
}

}  // namespace

void RegisterBossTypes(engine::TypeRegistry& types) {
    // The numbers are written out again here, so a change to the enumerators of Boss::State must
    // be repeated in this list.
    types.Enum<Boss::State>("Boss.State",
                            {{"None", 0}, {"Stand", 1}, {"Attacking", 2}, {"Run", 3}, {"Dead", 4}});

    // The fields point straight at the members, not at the setters: a loaded timeLoadAtk doesn't
    // touch timeAtk, and a loaded data record isn't applied to health, speed or weapons until
    // SetData is called. SetWalk is virtual, so a call through this pointer reaches the override
    // of the actual kind.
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
    // Has no members of its own to list; its fields are those of BossBoCap and Boss.
    types.Component<BossGiao>("BossGiao").Base<BossBoCap>();

    types.Component<BossMotMat>("BossMotMat")
        .Base<Boss>()
        .Field("RayStart", &BossMotMat::RayStart)
        .Field("RayEnd", &BossMotMat::RayEnd)
        .Field("countSkill", &BossMotMat::countSkill)
        .Field("limitSkill", &BossMotMat::limitSkill)
        .Field("timeReloadSkill", &BossMotMat::timeReloadSkill)
        .AfterLoad(BossTypesNeedAttackAnimation<BossMotMat>);

    // skill and fullMana together decide whether the cast happens: the defaults 1 and true lead to
    // it, while content that sets skill to 0 gets a plain walker from the start.
    types.Component<BossLuoiHai>("BossLuoiHai")
        .Base<Boss>()
        .Field("RayStart", &BossLuoiHai::RayStart)
        .Field("RayEnd", &BossLuoiHai::RayEnd)
        .Field("TelepotLocal", &BossLuoiHai::TelepotLocal)
        .Field("TeleportPr", &BossLuoiHai::TeleportPr)
        .Field("pecentEffect", &BossLuoiHai::pecentEffect)
        .Field("timeCastSkill", &BossLuoiHai::timeCastSkill)
        .Field("fullMana", &BossLuoiHai::fullMana)
        .Field("castSpell", &BossLuoiHai::castSpell)
        .Field("skill", &BossLuoiHai::skill)
        .AfterLoad(BossTypesNeedSkillAnimation<BossLuoiHai>);

    // The first attack depends on fullMana, not on mana: the defaults, mana 6 of 7 with fullMana
    // true, open with fire magic. With fullMana loaded as false, the timed refill doesn't run
    // until a fire magic has ended, so the first points have to come through AddMana.
    types.Component<BossPhapSu>("BossPhapSu")
        .Base<Boss>()
        .Field("RayStart", &BossPhapSu::RayStart)
        .Field("RayEnd", &BossPhapSu::RayEnd)
        .Field("RayEnd2", &BossPhapSu::RayEnd2)
        .Field("FireBallPr", &BossPhapSu::FireBallPr)
        .Field("FireBallPoint", &BossPhapSu::FireBallPoint)
        .Field("FireMagicPr", &BossPhapSu::FireMagicPr)
        .Field("pecentEffect", &BossPhapSu::pecentEffect)
        .Field("skill", &BossPhapSu::skill)
        .Field("timeReloadSkill", &BossPhapSu::timeReloadSkill)
        .Field("fullMana", &BossPhapSu::fullMana)
        .Field("countSkill", &BossPhapSu::countSkill)
        .Field("maxMana", &BossPhapSu::maxMana)
        .Field("mana", &BossPhapSu::mana)
        .AfterLoad(BossTypesNeedSkillAnimation<BossPhapSu>)
        .Method("AddMana", &BossPhapSu::AddMana);

    types.Enum<GateTelepot::GateType>("GateTelepot.GateType", {{"In", 0}, {"Out", 1}});
    // Registered without a base: the gate and the follower below are components of their own and
    // share nothing with the Boss fields.
    types.Component<GateTelepot>("GateTelepot")
        .Field("type", &GateTelepot::type)
        .Field("gateOut", &GateTelepot::gateOut);

    types.Component<BoneFollower>("BoneFollower")
        .Field("figure", &BoneFollower::figure)
        .Field("bone", &BoneFollower::bone)
        .Field("offset", &BoneFollower::offset);
}

}  // namespace game
