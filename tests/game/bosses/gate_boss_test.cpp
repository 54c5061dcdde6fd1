/*
 * Covers the life of the boss that opens teleport gates: it walks past plants to its cast point,
 * stops, casts, opens the gates, stands for 10 s and from then on fights as a walker. Each test
 * spawns it at x 9 in a battle, waits with StepUntil for a state or an event, and compares frame
 * numbers or positions from that moment. `skill` reaching 0 marks the end of the standing phase.
 */
#include <gtest/gtest.h>

#include <string>

#include "boss_fixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/bosses/BossLuoiHai.h"

namespace gate_boss_test {

using boss_testing::BossRecord;
using boss_testing::BossTest;
using boss_testing::kStep;
using game::Boss;
using game::BossLuoiHai;

// The fixture's gate boss: attackAnims "shortattack" 0.65 s and "gatecast" 1.15 s, both held
// 0.1 s longer; the entry gate opens 1.5 units ahead of it; it casts below x 4.
constexpr int kCastFrames = 10;   // 1.15 + 0.1 s
constexpr int kAttackFrames = 6;  // 0.65 + 0.1 s
constexpr int kStandFrames = 80;  // 10 s

class GateBossTest : public BossTest {
  protected:
    // The battle has to exist before the cast, because the gates are opened through its
    // GameManager.
    BossLuoiHai& Spawn(int row = 2, float speed = 2.0f) {
        AddBattle();
        return SpawnBoss<BossLuoiHai>("Gatekeeper", row, {9, 0, 0}, BossRecord(speed, 0.5f));
    }
};

TEST_F(GateBossTest, WalksThroughPlantsUntilItsXDropsBelowTheCastPoint) {
    AddPlant(2, {7.0f, 0, 0});
    AddPlant(2, {5.0f, 0, 0});
    BossLuoiHai& boss = Spawn();
    StepUntil([&] { return boss.state == Boss::State::Stand; });
    const float x = boss.transform().position().x;
    EXPECT_LT(x, 4.0f);
    // At speed 2 a frame covers 2 × 0.125 = 0.25 units, so the first position below 4 lies between
    // 3.75 and 4.
    EXPECT_GE(x, 4.0f - 2.0f * static_cast<float>(kStep)) << "the first frame below 4";
    EXPECT_EQ(States(), (std::vector<std::string>{"Run", "Stand"}));
    EXPECT_FALSE(boss.fullMana);
    EXPECT_EQ(boss.skelAnim->CurrentAnimationName(0), "gatecast");
}

TEST_F(GateBossTest, OpensTheGatesAfterItsCastStandsTenSecondsThenFightsAsAWalker) {
    BossLuoiHai& boss = Spawn();
    StepUntil([&] { return boss.state == Boss::State::Stand; });
    const int64_t stopped = Frame();
    const float x = boss.transform().position().x;
    StepUntil([&] { return !Events("gate_open").empty(); });
    EXPECT_EQ(Frame() - stopped, kCastFrames) << "the cast starts on the frame it stops";
    const auto gates = Events("gate_open");
    EXPECT_EQ(gates[0]["type"], "In");
    EXPECT_EQ(gates[0]["row"], 2);
    EXPECT_FLOAT_EQ(gates[0]["x"].get<float>(), x - 1.5f);
    StepUntil([&] { return Events("gate_open").size() == 2; });
    EXPECT_EQ(Events("gate_open")[1]["type"], "Out");
    EXPECT_FLOAT_EQ(Events("gate_open")[1]["x"].get<float>(), x - 1.5f - 3.0f);

    // Stands still 10 s from the gate request, with a plant in reach all the while.
    AddPlant(2, {x - 1.0f - 0.4f, 0, 0});
    // The entry gate opens on the frame it is requested, so its event dates the request; the exit
    // gate's event would be late by its delay.
    const int64_t requested = FramesOf("gate_open")[0];
    StepUntil([&] { return boss.skill == 0; }, 200);
    EXPECT_EQ(Frame() - requested, kStandFrames);
    EXPECT_FLOAT_EQ(boss.transform().position().x, x);
    EXPECT_TRUE(Events("boss_attack").empty());

    StepUntilAttacks(2);
    EXPECT_EQ(Events("boss_attack")[0]["anim"], "shortattack");
    EXPECT_FLOAT_EQ(Events("boss_attack")[0]["hold"].get<float>(),
                    kAttackFrames * static_cast<float>(kStep))
        << "its attacks hold the animation's length plus 0.1 s";
    EXPECT_FLOAT_EQ(boss.transform().position().x, x) << "the plant is in reach";
}

TEST_F(GateBossTest, CastsOncePerLife) {
    // At speed 1 the way from 9 to 4 takes about 40 frames, the cast 10 and the wait 80, well
    // within the limit of 400.
    BossLuoiHai& boss = Spawn(2, 1.0f);
    StepUntil([&] { return boss.skill == 0; }, 400);
    // Far from any plant it walks on past the cast point for good.
    Step(80);
    EXPECT_EQ(Events("boss_cast").size(), 1u);
    EXPECT_EQ(Events("gate_open").size(), 2u);
    EXPECT_EQ(boss.state, Boss::State::Run);
}

TEST_F(GateBossTest, ABossKilledDuringItsCastOpensNoGatesAndStaysDead) {
    BossLuoiHai& boss = Spawn();
    StepUntil([&] { return boss.state == Boss::State::Stand; });
    Step(3);
    boss.gameObject().GetComponent<game::MonterHealth>()->TakenDamage(1000.0f);
    // 14 frames are 1.75 s: past the end of the 1.25 s cast, so gates would have opened by now,
    // yet short of the 2 s after which a dead boss is removed and `boss` would dangle.
    Step(kCastFrames + 4);
    EXPECT_TRUE(Events("gate_open").empty());
    EXPECT_EQ(boss.state, Boss::State::Dead);
    EXPECT_EQ(boss.skelAnim->CurrentAnimationName(0), "dead");
}

}  // namespace gate_boss_test
