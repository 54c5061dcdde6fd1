/*
 * Checks which plants a strike hurts, how often and by how much. Each test places plants with a
 * row and a position, makes a strike from the template, and steps frames so that physics reports
 * the contacts; health and the strike_hit events then tell the outcome. Overlap alone is not
 * enough: the strike's type, its damage switch, the rows and the plant's layer decide too.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/monsters/ExploType.h"
#include "strike_fixture.h"

namespace strike_damage_test {

using game::ExploType;
using strike_testing::kFullHealth;
using strike_testing::StrikeTest;

constexpr int kStrikeRow = 2;
constexpr int kDamage = 7;

struct ReachCase {
    const char* name;
    ExploType type;
    bool hasTakenDame;
    int plantRow;
    // False expects both untouched health and no event, so a hit of zero damage would not pass as
    // a miss.
    bool hurts;
};
void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

class StrikeReachTest : public StrikeTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(StrikeReachTest, HurtsThePlantsItsTypeReaches) {
    const ReachCase& c = GetParam();
    // The strike is a copy of the template, so type and switch have to be written before
    // MakeStrike; later changes would miss it.
    game::MonterAttack& shape = StrikeTemplate();
    shape.type = c.type;
    shape.hasTakenDame = c.hasTakenDame;
    // The plant covers the strike's point in all cases, so a miss can come only from the type, the
    // row or the switch.
    engine::GameObject& plant = AddPlant(c.plantRow, {0, 0, 0});
    MakeStrike(kStrikeRow, {0.2f, 0.1f, 0}, kDamage);
    Step(4);

    EXPECT_EQ(Health(plant), c.hurts ? kFullHealth - kDamage : kFullHealth);
    const auto hits = Events("strike_hit");
    ASSERT_EQ(hits.size(), c.hurts ? 1u : 0u);
    if (c.hurts) {
        EXPECT_EQ(hits[0]["row"], kStrikeRow);
        EXPECT_EQ(hits[0]["damage"], kDamage);
        EXPECT_EQ(hits[0]["plant"], plant.name());
    }
}

// Single and MutilRow reach their own row, MutilAll reaches others as well, and Normal and Posion
// hurt nothing even in their own row. With the switch off, even MutilAll does no harm.
INSTANTIATE_TEST_SUITE_P(
    StrikeReach, StrikeReachTest,
    ::testing::Values(ReachCase{"singleOwnRow", ExploType::Single, true, 2, true},
                      ReachCase{"singleRowBelow", ExploType::Single, true, 3, false},
                      ReachCase{"mutilRowOwnRow", ExploType::MutilRow, true, 2, true},
                      ReachCase{"mutilRowRowAbove", ExploType::MutilRow, true, 1, false},
                      ReachCase{"mutilAllOtherRow", ExploType::MutilAll, true, 4, true},
                      ReachCase{"mutilAllOwnRow", ExploType::MutilAll, true, 2, true},
                      ReachCase{"normalOwnRow", ExploType::Normal, true, 2, false},
                      ReachCase{"posionOwnRow", ExploType::Posion, true, 2, false},
                      ReachCase{"singleSwitchedOff", ExploType::Single, false, 2, false},
                      ReachCase{"mutilAllSwitchedOff", ExploType::MutilAll, false, 4, false}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

TEST_F(StrikeTest, SingleStrikeHurtsEveryPlantOfItsRowItTouches) {
    // These boxes are one unit wide, so they span -1.1 to -0.1 and 0.1 to 1.1: one strike in the
    // middle has to touch both.
    engine::GameObject& left = AddPlant(kStrikeRow, {-0.6f, 0, 0});
    engine::GameObject& right = AddPlant(kStrikeRow, {0.6f, 0, 0});
    // Near enough to be touched, so its row is what spares it.
    engine::GameObject& below = AddPlant(kStrikeRow + 1, {0, -0.3f, 0});
    // A monster part with a health of its own is not a plant, whatever its row.
    engine::GameObject& notPlant = AddPlant(kStrikeRow, {0, 0.3f, 0}, "Zombies");
    MakeStrike(kStrikeRow, {0, 0, 0}, kDamage);
    Step(3);

    EXPECT_EQ(Health(left), kFullHealth - kDamage);
    EXPECT_EQ(Health(right), kFullHealth - kDamage) << "not used up by the first hit";
    EXPECT_EQ(Health(below), kFullHealth);
    EXPECT_EQ(Health(notPlant), kFullHealth);
    EXPECT_EQ(Events("strike_hit").size(), 2u);
}

TEST_F(StrikeTest, HurtsOncePerEntryWithTheDamageOfThatMoment) {
    engine::GameObject& plant = AddPlant(kStrikeRow, {0, 0, 0});
    game::MonterAttack& strike = MakeStrike(kStrikeRow, {0, 0, 0}, kDamage);
    Step(10);
    EXPECT_EQ(Health(plant), kFullHealth - kDamage) << "staying inside is one hit";

    // Moving away ends the contact, and the frames after it let physics notice that; without them
    // the return might not count as a new entry.
    plant.transform().SetPosition({5, 0, 0});
    Step(2);
    // Changed between two contacts: the second hit must read 12 at entry rather than repeat the 7
    // it started with, giving 100 - 7 - 12 = 81.
    strike.SetDamage(12);
    plant.transform().SetPosition({0.3f, 0, 0});
    Step(2);
    EXPECT_EQ(Health(plant), kFullHealth - kDamage - 12) << "entering again is another hit";
    ASSERT_EQ(Events("strike_hit").size(), 2u);
    EXPECT_EQ(Events("strike_hit")[1]["damage"], 12);
}

TEST_F(StrikeTest, ShieldTakesTheStrikeBeforeHealth) {
    engine::GameObject& plant = AddPlant(kStrikeRow, {0, 0, 0});
    auto& health = *plant.GetComponent<game::HealPlants>();
    // Fills the shield to 100; the strike of 30 then leaves 70 there and health untouched.
    health.ReloadSeld();
    MakeStrike(kStrikeRow, {0, 0, 0}, 30);
    Step(2);
    EXPECT_EQ(health.currentSeld, kFullHealth - 30);
    EXPECT_EQ(health.currentHealth, kFullHealth);
}

}  // namespace strike_damage_test
