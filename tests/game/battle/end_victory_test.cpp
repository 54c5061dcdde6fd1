/*
 * Follows a victory from the last monster's death to the open panel and checks what it stores on
 * the way. The win plays its sound and starts a wait of six seconds in battle time; then, in one
 * frame, the unlock and the stars are written, time stops, the panel opens and the new gold total
 * is stored. Further tests vary the unlock rule, break off the save at each write, and check that
 * the level to play next is left alone. The order of those steps is read from the trace events.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "game/battle/GameManager.h"
#include "game/battle/Victory.h"
#include "game/battle/end_fixture.h"
#include "game/content/PrefKeys.h"
#include "support/PrefsFaults.h"

namespace {

using battle_end_testing::EndTest;
using battle_end_testing::kLevelCount;
using battle_end_testing::Stored;

TEST_F(EndTest, VictoryPlaysItsSoundAtOnceAndOpensThePanelSixSecondsLater) {
    game::GameManager& manager = Open(Stored().Level(0).Unlock(1).Gold(1000));
    manager.gold = 30;
    WinNow(manager);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"sounds/effect0.wav"});
    EXPECT_EQ(Events("victory_start").size(), 1u);

    // Six seconds are 360 frames at 60 a second, so after 359 nothing may have opened, been
    // unlocked or been asked of the ads controller.
    t.Step(359);
    EXPECT_TRUE(Events("victory").empty());
    EXPECT_TRUE(Events("panel").empty());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(Writes(game::kUnlockLevelKey).empty())
        << "nothing is unlocked before the panel opens";
    EXPECT_EQ(Interstitials(), 0u);

    // Frame 360 does all the closing work at once, which is why the sequence below can be compared
    // as a whole.
    t.Step();
    ASSERT_EQ(Events("victory").size(), 1u);
    // The unlock, the level's stars, then the panel, which stores the gold it is about to count.
    EXPECT_EQ(Sequence({"prefs_write", "unlock", "stars", "time_scale", "victory", "panel"}),
              (std::vector<std::string>{"prefs_write", "unlock", "prefs_write", "stars",
                                        "time_scale", "victory", "panel", "prefs_write"}));
    // 1000 stored plus the battle's 30, written before the panel has counted a single unit.
    EXPECT_EQ(Writes(game::kPlayerGoldKey), std::vector<int>{1030});
    EXPECT_EQ(Events("time_scale")[0]["value"], 0.0f);
    EXPECT_EQ(Events("panel")[0]["name"], "Victory");
    EXPECT_EQ(Events("panel")[0]["shown"], true);
    EXPECT_TRUE(Shown("Canvas/GameVictory"));
    EXPECT_FALSE(Shown("Canvas/GameDefead"));
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(Interstitials(), 1u) << "an interstitial is asked for as the panel opens";

    game::Victory& panel = *Find("Canvas/GameVictory").GetComponent<game::Victory>();
    // The panel still starts from the old total and the uncounted drop, although the store already
    // holds their sum.
    EXPECT_EQ(panel.goldDrop, 30);
    EXPECT_EQ(panel.goldTotal, 1000);
}

TEST_F(EndTest, VictoryFreezesBattleTimeWhileItsPanelCounts) {
    game::GameManager& manager = Open(Stored().Gold(1000));
    manager.gold = 10;
    WinAndOpenPanel(manager);
    // The count below finishes while battle time stands still, so the panel must not be driven by
    // scaled time; with a scale of 0 the two readings are exactly equal.
    const double frozenAt = world().time().time();
    StepUntil("countup");
    EXPECT_DOUBLE_EQ(world().time().time(), frozenAt);
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
}

// Unlocking ------------------------------------------------------------------------------------

struct VictoryUnlockCase {
    const char* name;
    int level;                  // position of the level won
    std::optional<int> unlock;  // the stored number of unlocked levels
    std::optional<int> stored;  // what the victory stores, if anything
    // Lets GoogleTest print the case by name when it fails.
    friend std::ostream& operator<<(std::ostream& os, const VictoryUnlockCase& c) {
        return os << c.name;
    }
};

class UnlockTest : public EndTest, public ::testing::WithParamInterface<VictoryUnlockCase> {};

// The win counts only if the level's position is one below the stored count, and the new count is
// capped at kLevelCount: position 2 of 3 stores 4, while position 0 of 3 stores nothing.
TEST_P(UnlockTest, OnlyAWinOfTheLastUnlockedLevelOpensOneMoreUpToTheNumberOfLevels) {
    const VictoryUnlockCase& c = GetParam();
    game::GameManager& manager = Open(Stored().Level(c.level).Unlock(c.unlock).Gold(1000));
    WinAndOpenPanel(manager);
    if (c.stored) {
        EXPECT_EQ(Writes(game::kUnlockLevelKey), std::vector<int>{*c.stored});
        ASSERT_EQ(Events("unlock").size(), 1u);
        EXPECT_EQ(Events("unlock")[0]["levels"], *c.stored);
        EXPECT_EQ(t.prefs.GetInt(game::kUnlockLevelKey, -1), *c.stored);
    } else {
        EXPECT_TRUE(Writes(game::kUnlockLevelKey).empty());
        EXPECT_TRUE(Events("unlock").empty());
        // The -1 is the fallback for a missing key, so a store without an unlock count must still
        // have none after the win.
        EXPECT_EQ(t.prefs.GetInt(game::kUnlockLevelKey, -1), c.unlock.value_or(-1));
    }
    StepUntil("countup");
    // The panel's count runs on after the unlock and must not repeat it.
    EXPECT_EQ(Writes(game::kUnlockLevelKey).size(), c.stored ? 1u : 0u)
        << "unlocking happens once, as the panel opens";
}

// With four levels, winning position 3 of 4 writes 4 again, but position 3 with 5 unlocked writes
// nothing because 3 is not 5 - 1. The two cases at the integer limit guard the arithmetic: adding
// one to the largest position or count would overflow, so the comparison and the cap have to work
// without that sum.
INSTANTIATE_TEST_SUITE_P(
    Levels, UnlockTest,
    ::testing::Values(VictoryUnlockCase{"FirstOfOne", 0, 1, 2},
                      VictoryUnlockCase{"ThirdOfThree", 2, 3, 4},
                      VictoryUnlockCase{"LastLevelStoresTheNumberOfLevelsAgain", kLevelCount - 1,
                                        kLevelCount, kLevelCount},
                      VictoryUnlockCase{"EarlierLevel", 0, 3, std::nullopt},
                      VictoryUnlockCase{"SecondOfFour", 1, 4, std::nullopt},
                      VictoryUnlockCase{"NothingStored", 0, std::nullopt, std::nullopt},
                      VictoryUnlockCase{"MoreUnlockedThanLevelsIsCappedOnlyWhenEqual",
                                        kLevelCount - 1, kLevelCount + 1, std::nullopt},
                      VictoryUnlockCase{"LargestPositionAndCount", std::numeric_limits<int>::max(),
                                        std::numeric_limits<int>::max(), std::nullopt},
                      VictoryUnlockCase{"LargestCountCappedToTheLevels",
                                        std::numeric_limits<int>::max() - 1,
                                        std::numeric_limits<int>::max(), kLevelCount}),
    [](const auto& info) { return std::string(info.param.name); });

// A victory killed at any write or sync of the save: the reopened save has the next level
// unlocked, the battle's gold added and its stars stored, or none of them.
TEST_F(EndTest, AVictoryKilledAnywhereIsSavedWholeOrNotAtAll) {
    const testing_support::PrefsTestFile file;
    const std::string path = file.path().string();
    // Reads the three values a victory changes, with -1 for a missing one; the labels only have to
    // match those in the expected states below.
    const auto state = [](const engine::PrefStore& prefs) {
        return testing_support::PrefsState{
            {"Unlock_Level", prefs.GetInt(game::kUnlockLevelKey, -1)},
            {"PlayerGold_", prefs.GetInt(game::kPlayerGoldKey, -1)},
            {"Hedgerow_Stars_0", prefs.GetInt(game::StarsKey(0), -1)}};
    };
    testing_support::ExpectAllOrNothingAtEveryKill(
        file.path(),
        [&] {
            engine::Log log;
            engine::PrefStore prefs = engine::PrefStore::Open(path, log);
            // The save as it stands before the battle: one level unlocked, 1000 gold and no stars.
            prefs.SetInt(game::kSelectedLevelKey, 0);
            prefs.SetInt(game::kUnlockLevelKey, 1);
            prefs.SetInt(game::kPlayerGoldKey, 1000);
        },
        [&] {
            // The fixture's store is replaced by one backed by the file, so the battle's writes
            // are the ones being interrupted. Open sets the same starting values again, which
            // leaves the earlier state unchanged if a kill falls there.
            t.prefs = engine::PrefStore::Open(path, t.log);
            game::GameManager& manager = Open(Stored().Level(0).Unlock(1).Gold(1000));
            manager.gold = 30;
            WinAndOpenPanel(manager);
            // Assigning another store lets go of the one on the file before its contents are read
            // back.
            t.prefs = engine::PrefStore::InMemory();  // the game closes its save
        },
        state, {{"Unlock_Level", 1}, {"PlayerGold_", 1000}, {"Hedgerow_Stars_0", -1}},
        {{"Unlock_Level", 2}, {"PlayerGold_", 1030}, {"Hedgerow_Stars_0", 3}});
}

// Winning raises the unlock count but leaves the selected level at 1; moving on is left to the
// panel's Next button.
TEST_F(EndTest, VictoryDoesNotChangeTheLevelToPlayNext) {
    game::GameManager& manager = Open(Stored().Level(1).Unlock(2).Gold(1000));
    WinAndOpenPanel(manager);
    StepUntil("countup");
    EXPECT_TRUE(Writes(game::kSelectedLevelKey).empty());
    EXPECT_EQ(t.prefs.GetInt(game::kSelectedLevelKey, -1), 1);
}

}  // namespace
