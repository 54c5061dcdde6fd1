/*
 * Tests the mage, whose mana decides between two attacks: with full mana it sends a chain of fire
 * magics onto the grid, otherwise it throws a fireball along its row. The magic attack's end
 * empties the mana, which then refills with time until the chain is due again. Most tests spawn it
 * in front of a plant on a battle with a grid and read the recorded events, while the mana rules
 * are checked by calling AddMana directly.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "boss_fixture.h"
#include "game/bosses/BossPhapSu.h"

namespace mage_boss_test {

using boss_testing::BossRecord;
using boss_testing::BossTest;
using boss_testing::kStep;
using game::Boss;
using game::BossPhapSu;

// The fixture mage reaches 4 units; its magic attack "longskill" holds 3.0 s, longer than a
// chain of seven fire magics (2.4 s in frames of 1/8 s); "skill" holds 1.0 s, shorter.
class MageTest : public BossTest {
  protected:
    // The grid is needed because fire magic strikes its cells, and the plant gives the mage
    // something to attack. The magic animation is swapped right after spawning, before any step,
    // so it already applies to the first attack. `battle_` stays null until this has run.
    BossPhapSu& Spawn(const std::string& magic = "longskill", int damage = 30) {
        battle_ = &AddBattleWithGrid(3);
        AddPlant(2, {1.6f, 0, 0});
        BossPhapSu& mage =
            SpawnBoss<BossPhapSu>("Mage", 2, {6.5f, 0, 0}, BossRecord(2.0f, 0.5f, 300, damage));
        mage.attackAnims[1] = magic;
        return mage;
    }
    std::vector<double> MagicTimes() const {
        std::vector<double> times;
        for (const int64_t frame : FramesOf("fire_magic")) {
            times.push_back(static_cast<double>(frame) * kStep);
        }
        return times;
    }
    game::GameManager* battle_ = nullptr;
};

TEST_F(MageTest, ItsFirstAttackIsAChainOfSevenFireMagicsThenFireballsUntilTheManaIsFull) {
    BossPhapSu& mage = Spawn("longskill", 30);
    EXPECT_TRUE(mage.fullMana);
    EXPECT_EQ(mage.mana, 6);
    StepUntilAttacks(1);
    EXPECT_EQ(Events("boss_attack")[0]["anim"], "longskill");
    StepUntil([&] { return !mage.checkHit; });
    const auto magic = Events("fire_magic");
    ASSERT_EQ(magic.size(), 7u) << "exactly seven when the attack outlasts the chain";
    for (const auto& e : magic) {
        EXPECT_EQ(e["damage"], 30) << "the mage's damage";
    }
    const std::vector<double> times = MagicTimes();
    // Between 0.3 and 0.425 s only one whole number of frames fits: three, or 0.375 s. Two would
    // be 0.25 s and four 0.5 s.
    for (size_t k = 1; k < times.size(); ++k) {
        EXPECT_GE(times[k] - times[k - 1], 0.3 - 1e-9);
        EXPECT_LE(times[k] - times[k - 1], 0.3 + kStep);
    }
    EXPECT_EQ(mage.mana, 0);
    EXPECT_FALSE(mage.fullMana);
    EXPECT_EQ(mage.countSkill, 0);
    const double reloaded = static_cast<double>(FramesOf("fire_magic").back()) * kStep;

    // Every attack in the 8 s of the refill throws a fireball.
    StepUntil([&] { return mage.fullMana; }, 200);
    const double full = static_cast<double>(Frame()) * kStep;
    // The 8 s fit one mana a second: seven bring it to the cap of 7, which does not count as full
    // yet, and the eighth passes it. The tolerance is two frames, 0.25 s.
    EXPECT_NEAR(full - reloaded, 8.0, 2 * kStep) << "full on the tick past maxMana";
    EXPECT_EQ(mage.mana, 7);
    std::vector<std::string> anims = AttackAnims();
    ASSERT_GE(anims.size(), 4u);
    for (size_t k = 1; k < anims.size(); ++k) {
        EXPECT_EQ(anims[k], "attack") << k;
    }
    // The first attack was the chain, so there is one fireball fewer than there are attacks.
    EXPECT_EQ(Events("fireball").size(), anims.size() - 1);
    EXPECT_EQ(Events("fire_magic").size(), 7u);
    for (const auto& e : Events("fireball")) {
        EXPECT_EQ(e["row"], 2);
        EXPECT_EQ(e["damage"], 30);
        EXPECT_FLOAT_EQ(e["minY"].get<float>(), 0.0f) << "the mage's own height";
    }
    StepUntilAttacks(anims.size() + 1);
    EXPECT_EQ(AttackAnims().back(), "longskill") << "full again: fire magic";
}

// The attack ends after 1 s with the chain still running, and the chain then makes seven more from
// that point. Had three been made by then, the total would be ten.
TEST_F(MageTest, AMagicAttackShorterThanTheChainMakesThoseAlreadyMadePlusSeven) {
    BossPhapSu& mage = Spawn("skill");
    StepUntilAttacks(1);
    StepUntil([&] { return !mage.checkHit; });
    const size_t before = Events("fire_magic").size();
    ASSERT_LT(before, 7u);
    EXPECT_FALSE(mage.fullMana) << "the attack's end emptied the mana";
    // 40 frames are 5 s, time enough for seven more magics but less than the 8 s refill, so no
    // second chain can mix into the count.
    Step(40);
    EXPECT_EQ(Events("fire_magic").size(), before + 7);
    EXPECT_EQ(Events("mana_full").size(), 0u);
}

TEST_F(MageTest, AFireballFliesAlongItsRowAndBurnsThePlant) {
    BossPhapSu& mage = Spawn();
    // Without mana the very first attack is a fireball instead of the chain.
    mage.fullMana = false;
    mage.mana = 0;
    StepUntil([&] { return !Events("fireball_explode").empty(); }, 200);
    EXPECT_EQ(Events("fireball_explode")[0]["row"], 2);
    EXPECT_EQ(Events("fireball_explode")[0]["damage"], 30);
}

TEST_F(MageTest, RegistersWithTheBattleThreeSecondsAfterItsStart) {
    BossPhapSu& mage = Spawn();
    Step(1);
    const int64_t started = Frame();
    // The cast makes the lambda return a bool rather than the Ref itself.
    StepUntil([&] { return static_cast<bool>(battle_->phapSu); }, 60);
    EXPECT_EQ(Frame() - started, 24) << "3 s in frames of 1/8 s";
    EXPECT_EQ(battle_->phapSu.get(), &mage.gameObject());
}

struct ManaCase {
    const char* name;
    int mana;
    bool full;
    int add;
    int manaAfter;
    bool fullAfter;
};
void PrintTo(const ManaCase& c, std::ostream* os) {
    *os << c.name;
}

class MageManaTest : public BossTest, public ::testing::WithParamInterface<ManaCase> {};

TEST_P(MageManaTest, AddManaFillsUpToTheCap) {
    const ManaCase& c = GetParam();
    auto& mage = *MakeBoss("Mage", 2, {6, 0, 0}).GetComponent<BossPhapSu>();
    mage.mana = c.mana;
    mage.fullMana = c.full;
    // No step is taken before or after this call, so the refill over time cannot change the
    // numbers.
    mage.AddMana(c.add);
    EXPECT_EQ(mage.mana, c.manaAfter);
    EXPECT_EQ(mage.fullMana, c.fullAfter);
}

// Full means passing the cap, not reaching it: 0 + 7 stays at 7 and is not full, while 6 + 2 = 8
// is cut to 7 and is. A mage that is already full ignores the call, so its 6 stays 6.
INSTANTIATE_TEST_SUITE_P(
    Mana, MageManaTest,
    ::testing::Values(ManaCase{"fullChangesNothing", 6, true, 3, 6, true},
                      ManaCase{"emptyPlusTenIsFull", 0, false, 10, 7, true},
                      ManaCase{"emptyPlusThree", 0, false, 3, 3, false},
                      ManaCase{"reachingTheCapIsNotYetFull", 0, false, 7, 7, false},
                      ManaCase{"passingTheCapIsFull", 6, false, 2, 7, true}),
    [](const ::testing::TestParamInfo<ManaCase>& info) { return info.param.name; });

}  // namespace mage_boss_test
