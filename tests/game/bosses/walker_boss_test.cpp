/*
 * Steps a boss frame by frame towards a plant and checks where it stops, when it attacks and which
 * animation plays. The boss starts at x = 6 and walks towards smaller x until its reach meets the
 * plant. It then stands, and attacks once its standing time runs past the interval; checkHit stays
 * true while an attack holds it. Walkers with the skill mode gain another animation and a longer
 * reach after enough ordinary attacks, and lose both by walking.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "boss_fixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/bosses/BossBoCap.h"

namespace walker_boss_test {

using boss_testing::BossRecord;
using boss_testing::BossTest;
using boss_testing::kAttackHold;
using boss_testing::kReach;
using boss_testing::kSkillHold;
using boss_testing::kStep;
using game::Boss;

const std::string kAttack = "attack";
const std::string kSkill = "skill";

// The walker kinds, with and without the skill mode, standing at one plant.
struct StandCase {
    // Also becomes the suffix of the test's name, so it must be unique in the list and keep to
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* templ;
    std::vector<std::string> anims;  // the first attacks' animations
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in StandCase's
// namespace; without it a failure would print the case as raw bytes.
void PrintTo(const StandCase& c, std::ostream* os) {
    *os << c.name;
}

class WalkerStandTest : public BossTest, public ::testing::WithParamInterface<StandCase> {};

TEST_P(WalkerStandTest, AttacksAPlantInReachWithItsAnimationsInTurn) {
    const StandCase& c = GetParam();
    AddPlant(2, {3.4f, 0, 0});
    Boss& boss = SpawnBoss(c.templ, 2, {6, 0, 0});
    StepUntilAttacks(c.anims.size());
    EXPECT_EQ(AttackAnims(), c.anims);
    // The 0.4 is the distance from the plant's position to the point the reach meets, so the stop
    // is expected at 3.8 plus kReach. The slack allows for movement in whole frames.
    EXPECT_NEAR(boss.transform().position().x, 3.4f + 0.4f + kReach, 2.0f * kStep)
        << "stopped where the reach meets the plant";
}

INSTANTIATE_TEST_SUITE_P(
    Walkers, WalkerStandTest,
    ::testing::Values(
        // The third ordinary attack turns the skill mode on; standing keeps it on.
        StandCase{"BoCapWithSkill",
                  "SkillWalker",
                  {kAttack, kAttack, kAttack, kSkill, kSkill, kSkill, kSkill}},
        StandCase{"GiaoWithSkill",
                  "SkillGiao",
                  {kAttack, kAttack, kAttack, kSkill, kSkill, kSkill, kSkill}},
        StandCase{"BoCapWithBossID0",
                  "PlainBoCap",
                  {kAttack, kAttack, kAttack, kAttack, kAttack, kAttack, kAttack}},
        StandCase{"GiaoWithBossID2",
                  "PlainGiao",
                  {kAttack, kAttack, kAttack, kAttack, kAttack, kAttack, kAttack}},
        StandCase{"MotMatWithBossID1",
                  "MotMat",
                  {kAttack, kAttack, kAttack, kAttack, kAttack, kAttack, kAttack}}),
    [](const ::testing::TestParamInfo<StandCase>& info) { return info.param.name; });

TEST_F(BossTest, TheFirstAttackComesWhenTheStandingTimeExceedsTheIntervalAndHoldsItsLength) {
    AddPlant(2, {3.4f, 0, 0});
    Boss& boss = SpawnBoss("PlainBoCap", 2, {6, 0, 0}, BossRecord(2.0f, 0.5f));
    StepUntil([&] { return boss.state == Boss::State::Stand; });
    const int64_t stopped = Frame();
    StepUntilAttacks(1);
    // The frame that stops counts as standing; 0.5 s is not enough (strictly more), so the
    // fifth standing frame attacks.
    EXPECT_EQ(Frame() - stopped, 4);
    EXPECT_TRUE(boss.checkHit);
    EXPECT_FLOAT_EQ(boss.timeAtkAnimation, kAttackHold);
    EXPECT_FLOAT_EQ(Events("boss_attack")[0]["hold"].get<float>(), kAttackHold);
    const int64_t attacked = Frame();
    StepUntil([&] { return !boss.checkHit; });
    EXPECT_EQ(Frame() - attacked, 6) << "0.75 s: the animation's 0.85 s less 0.1 s";
    // The end of the hold clears timer, so the next interval is counted from zero and the boss
    // idles instead of attacking again at once.
    EXPECT_FLOAT_EQ(boss.timer, 0.0f);
    EXPECT_EQ(boss.state, Boss::State::Stand);
    EXPECT_EQ(boss.skelAnim->CurrentAnimationName(0), "idle");
}

TEST_F(BossTest, ASkillAttackHoldsTheSkillAnimationsLength) {
    AddPlant(2, {3.4f, 0, 0});
    Boss& boss = SpawnBoss("SkillWalker", 2, {6, 0, 0});
    StepUntilAttacks(4);
    EXPECT_FLOAT_EQ(boss.timeAtkAnimation, kSkillHold);
    EXPECT_EQ(boss.skelAnim->CurrentAnimationName(0), kSkill);
}

// A plant beyond the ordinary reach but within the skill reach.
TEST_F(BossTest, OnlyTheSkillModeReachesToRayEnd2) {
    engine::GameObject& near = AddPlant(2, {3.4f, 0, 0});
    auto& boss = SpawnBoss<game::BossBoCap>("SkillWalker", 2, {6, 0, 0});
    StepUntilAttacks(4);
    ASSERT_EQ(boss.skill, 1);
    // A far plant 2 units ahead of the boss: the skill reach still sees it.
    const float x = boss.transform().position().x;
    world().Destroy(near);
    // The plant is met at x - 2.0, beyond the ordinary reach of about 1 but inside the skill
    // reach, so the boss can attack from where it stands.
    AddPlant(2, {x - 2.0f - 0.4f, 0, 0});
    const size_t before = Events("boss_attack").size();
    StepUntilAttacks(before + 1);
    EXPECT_FLOAT_EQ(boss.transform().position().x, x) << "it never walked";
    EXPECT_EQ(AttackAnims().back(), kSkill);
}

TEST_F(BossTest, WithoutTheSkillModeAFarPlantIsWalkedTo) {
    // The plant is met at 6 - 2 = 4, as far ahead as in the skill test above. Here the boss has to
    // walk 1 unit, to 5, before its ordinary reach of 1 gets there.
    AddPlant(2, {6.0f - 2.0f - 0.4f, 0, 0});
    Boss& boss = SpawnBoss("PlainBoCap", 2, {6, 0, 0});
    StepUntilAttacks(1);
    EXPECT_NEAR(boss.transform().position().x, 6.0f - 1.0f, 2.0f * kStep);
}

TEST_F(BossTest, LeavingTheSkillModeTakesTwoSecondsOfWalkingAndFiveAttacksToComeBack) {
    engine::GameObject& first = AddPlant(2, {3.4f, 0, 0});
    auto& boss = SpawnBoss<game::BossBoCap>("SkillWalker", 2, {6, 0, 0}, BossRecord(1.0f));
    StepUntilAttacks(4);
    ASSERT_EQ(boss.skill, 1);
    StepUntil([&] { return !boss.checkHit; });
    // Walks 1 unit a second: a plant 3.5 units ahead of the skill reach takes 3.5 s to meet.
    const float x = boss.transform().position().x;
    world().Destroy(first);
    // The skill reach is 2.5, so 6 units leave 3.5 s of walking. The mode ends after 2 s, while
    // nothing is in reach; a nearer plant could make the boss stand again and so keep the mode.
    AddPlant(2, {x - 6.0f - 0.4f, 0, 0});
    StepUntil([&] { return boss.state == Boss::State::Run; });
    StepUntil([&] { return boss.skill == 0; });
    EXPECT_EQ(boss.limitSkill, 5);
    EXPECT_EQ(boss.countSkill, 0);
    EXPECT_NEAR(x - boss.transform().position().x, 2.0f, 2.0f * kStep) << "after 2 s of walking";

    // Four attacks came before the walk, so a total of ten means six new ones: five ordinary, then
    // the first skill attack.
    StepUntilAttacks(4 + 6);
    const std::vector<std::string> all = AttackAnims();
    EXPECT_EQ(std::vector<std::string>(all.begin() + 4, all.end()),
              std::vector<std::string>({kAttack, kAttack, kAttack, kAttack, kAttack, kSkill}));
    EXPECT_NEAR(boss.transform().position().x, x - 6.0f + kReach, 2.0f * kStep)
        << "the ordinary reach again";
}

TEST_F(BossTest, StandingInSkillModeDoesNotCountTowardsItsEnd) {
    AddPlant(2, {3.4f, 0, 0});
    auto& boss = SpawnBoss<game::BossBoCap>("SkillWalker", 2, {6, 0, 0});
    StepUntilAttacks(4);
    // At 0.125 s a frame this is 10 s, five times the walking that ends the mode.
    for (int i = 0; i < 80; ++i) {
        Step();
        ASSERT_EQ(boss.skill, 1);
    }
    EXPECT_FLOAT_EQ(boss.timeReloadSkill, 0.0f);
}

// A boss killed while its attack holds it: when the hold ends it is still dead and still.
class KilledDuringAttackTest : public BossTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(KilledDuringAttackTest, StaysDeadAndStill) {
    AddBattle(3);
    AddPlant(2, {3.4f, 0, 0});
    Boss& boss = SpawnBoss(GetParam(), 2, {6, 0, 0}, BossRecord(2.0f, 0.5f, 100));
    StepUntilAttacks(1);
    // The damage lands two frames into the hold, and the ten frames after it run past the hold's
    // end. If that end still acted on a dead boss, it would clear checkHit and bring back the idle
    // animation.
    Step(2);
    boss.gameObject().GetComponent<game::MonterHealth>()->TakenDamage(100.0f);
    const float x = boss.transform().position().x;
    Step(10);
    EXPECT_EQ(boss.state, Boss::State::Dead);
    EXPECT_EQ(States().back(), "Dead");
    EXPECT_EQ(boss.skelAnim->CurrentAnimationName(0), "dead");
    EXPECT_FLOAT_EQ(boss.transform().position().x, x);
    EXPECT_TRUE(boss.checkHit) << "the attack's end did nothing";
}

INSTANTIATE_TEST_SUITE_P(Walkers, KilledDuringAttackTest,
                         ::testing::Values("SkillWalker", "SkillGiao", "MotMat"));

}  // namespace walker_boss_test
