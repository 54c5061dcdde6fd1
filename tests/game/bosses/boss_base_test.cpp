/*
 * Checks what the boss kinds in kKinds have in common: how a record's numbers reach the
 * components, which row a boss keeps, and how it dies. The parameterized suite runs each check
 * once per template, and the plain tests after it use a single boss each. A boss comes from the
 * fixture either as a bare copy through MakeBoss or with its record and walk start through
 * SpawnBoss. Step then advances time in frames of 1/8 s, and the results are read from components
 * and from the recorded events.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "boss_fixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/monsters/Weapon.h"

namespace boss_base_test {

using boss_testing::BossRecord;
using boss_testing::BossTest;
using game::Boss;

// Every boss kind, and the bare base, as the templates of tests/data/bosses give them.
struct KindCase {
    const char* name;
    const char* templ;
    int rowAfterStart;  // the row its hierarchy has after the first frame, given row 3
};
// GoogleTest finds this by argument-dependent lookup, so a failure prints the kind's name instead
// of the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}
const auto kKinds =
    ::testing::Values(KindCase{"BossBoCap", "SkillWalker", 3}, KindCase{"BossGiao", "SkillGiao", 3},
                      KindCase{"BossMotMat", "MotMat", 3}, KindCase{"Boss", "BareBoss", 0});
// The result becomes the suffix of the test's name, so the names in kKinds must be unique and hold
// only letters, digits and underscores.
std::string KindName(const ::testing::TestParamInfo<KindCase>& info) {
    return info.param.name;
}

class BossKindTest : public BossTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BossKindTest, TheRecordSetsHitPointsSpeedTimingDamageAndEveryWeapon) {
    engine::GameObject& copy = MakeBoss(GetParam().templ, 3, {6, 0, 0});
    Boss& boss = *copy.GetComponent<Boss>();
    EXPECT_FLOAT_EQ(boss.timeLoadAtk, 1.5f) << "the field default before the record";
    boss.SetData(BossRecord(0.4f, 0.8f, 900, 33));

    EXPECT_EQ(boss.Data().healthBasic, 900);
    const auto& health = *copy.GetComponent<game::MonterHealth>();
    EXPECT_EQ(health.maxHealth, 900);
    EXPECT_EQ(health.currentHealth, 900);
    const auto& movement = *copy.GetComponent<game::Movement>();
    EXPECT_FLOAT_EQ(movement.basicSpeed, 0.4f);
    EXPECT_FLOAT_EQ(boss.timeLoadAtk, 0.8f);
    EXPECT_FLOAT_EQ(boss.timeAtk, 0.8f);
    EXPECT_EQ(boss.damageBasic, 33);
    EXPECT_EQ(boss.damage, 33);
    for (const game::Weapon* weapon : copy.GetComponentsInChildren<game::Weapon>(true)) {
        EXPECT_EQ(weapon->baseDamage, 33);
        EXPECT_EQ(weapon->damage, 33);
    }
}

TEST_P(BossKindTest, KeepsTheRowTheWaveGaveUnlessItIsTheBareBase) {
    engine::GameObject& copy = MakeBoss(GetParam().templ, 3, {6, 0, 0});
    // MakeBoss has put the whole hierarchy in row 3 already; the steps let the start code run,
    // which is what puts the bare base back to row 0.
    Step(2);
    for (const game::BaseOder* order : copy.GetComponentsInChildren<game::BaseOder>(true)) {
        EXPECT_EQ(order->Row(), GetParam().rowAfterStart) << order->gameObject().name();
    }
}

TEST_P(BossKindTest, IsRemovedTwoSecondsAfterItsDeathWhateverTheAnimationsLength) {
    AddSoundPlayer();
    game::GameManager& battle = AddBattle(3);
    engine::GameObject& copy = MakeBoss(GetParam().templ, 2, {6, 0, 0});
    Boss& boss = *copy.GetComponent<Boss>();
    boss.SetData(BossRecord(2.0f, 0.5f, 100));
    boss.SetWalk();
    // MakeBoss does not enter the copy in the battle's list, so it is added by hand; otherwise the
    // check for an empty list at the end would prove nothing.
    battle.montersList.emplace_back(&copy);
    // The handle turns false once the object is gone, so the loop below can watch it without
    // touching `copy`, which must not be used after that.
    engine::Ref<engine::GameObject> handle(&copy);
    Step(4);

    copy.GetComponent<game::MonterHealth>()->TakenDamage(100.0f);
    EXPECT_EQ(boss.state, Boss::State::Dead);
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(Events("sound").size(), 1u);
    EXPECT_EQ(Events("sound")[0]["clip"], "sounds/effect4.wav");
    EXPECT_EQ(boss.skelAnim->CurrentAnimationName(0), "dead");
    EXPECT_FLOAT_EQ(copy.GetComponent<game::Movement>()->speed, 0.0f);
    for (const engine::GameObject* part : boss.skelAnim->transform().children()) {
        EXPECT_FALSE(part->activeSelf()) << part->name() << " goes with the figure's parts";
    }
    EXPECT_TRUE(copy.GetComponent<engine::BoxCollider2D>()->enabled()) << "the root stays on";

    // The limit of 40 frames is 5 s, enough to tell the two timings apart: removal after 2 s gives
    // 16 frames, removal after the 2.5 s animation would give 20.
    int frames = 0;
    while (frames < 40 && handle) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 16) << "2 s in frames of 1/8 s, not the 2.5 s of the death animation";
    EXPECT_FALSE(handle);
    EXPECT_EQ(battle.monterCounter, 2);
    EXPECT_TRUE(battle.montersList.empty());
    EXPECT_EQ(Events("boss_dead").size(), 1u);
    EXPECT_EQ(Events("death_counted").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BossKindTest, kKinds, KindName);

TEST_F(BossTest, AKilledBossStandsStillForItsTwoSeconds) {
    AddBattle(3);
    Boss& boss = SpawnBoss("SkillWalker", 2, {6, 0, 0}, BossRecord(2.0f, 0.5f, 100));
    Step(4);
    ASSERT_EQ(boss.state, Boss::State::Run);
    boss.gameObject().GetComponent<game::MonterHealth>()->TakenDamage(100.0f);
    const float x = boss.transform().position().x;
    // 12 frames are 1.5 s, short of the 2 s until removal, so `boss` still refers to a live object
    // in the checks below.
    Step(12);
    EXPECT_FLOAT_EQ(boss.transform().position().x, x);
    EXPECT_EQ(States().back(), "Dead");
}

// The kill comes before any step, while the walk asked for by SetWalk is still pending; the four
// steps give it the chance to start.
TEST_F(BossTest, ABossKilledBeforeItsWalkStartsStaysDead) {
    AddBattle(3);
    Boss& boss = SpawnBoss("MotMat", 2, {6, 0, 0}, BossRecord(2.0f, 0.5f, 100));
    boss.gameObject().GetComponent<game::MonterHealth>()->TakenDamage(100.0f);
    Step(4);
    EXPECT_EQ(boss.state, Boss::State::Dead);
    EXPECT_FLOAT_EQ(boss.transform().position().x, 6.0f);
}

TEST_F(BossTest, AWalkerBossesWeaponHurtsAPlantByTheRecordsDamage) {
    engine::GameObject& plant = AddPlant(2, {3.4f, 0, 0}, 1000);
    AddPlant(1, {3.4f, 0, 0}, 1000);
    SpawnBoss("MotMat", 2, {6, 0, 0}, BossRecord(2.0f, 0.5f, 300, 33));
    StepUntilAttacks(1);
    Step(8);
    EXPECT_EQ(Health(plant), 1000 - 33) << "one swing, one strike of the record's damage";
    ASSERT_FALSE(Events("strike_hit").empty());
    EXPECT_EQ(Events("strike_hit")[0]["damage"], 33);
    StepUntilAttacks(3);
    // Eight frames are 1 s, longer than the 0.75 s hold of an attack, so the third swing has
    // landed: 1000 − 3 × 33 = 901.
    Step(8);
    EXPECT_EQ(Health(plant), 1000 - 3 * 33);
}

}  // namespace boss_base_test
