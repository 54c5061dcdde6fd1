/*
 * Checks what the player's ways out of a battle do: going on to the next level, replaying,
 * continuing, or leaving for another scene, and how each treats the time scale. Most tests open a
 * battle from stored values, pause it so that time stands still, call one action on the controller
 * and step a frame or more so that a requested scene change can happen. They then compare the
 * prefs writes, log lines, traced events and time scale. Parameterised cases carry the action and
 * its expected result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "game/battle/GameManager.h"
#include "game/battle/end_fixture.h"
#include "game/content/PrefKeys.h"

namespace {

using battle_end_testing::EndTest;
using battle_end_testing::kLevelCount;
using battle_end_testing::Stored;

// Compared with the log as whole lines. A request for a scene that does not exist logs one and
// leaves the battle running.
constexpr const char* kEndNoHomeScene = "Scene \"Menu\" does not exist; staying in \"Game\"";
constexpr const char* kEndNoLevelSelectScene =
    "Scene \"Level\" does not exist; staying in \"Game\"";

// Next ------------------------------------------------------------------------------------------

struct NextLevelCase {
    const char* name;
    int level;
    std::optional<int> selected;  // stored and played next; none: the level select
    friend std::ostream& operator<<(std::ostream& os, const NextLevelCase& c) {
        return os << c.name;
    }
};

class NextTest : public EndTest, public ::testing::WithParamInterface<NextLevelCase> {};

// The selected level is written only when another level follows. After the last one the stored
// position stays as it was, and the level select is asked for instead.
TEST_P(NextTest, StoresTheFollowingLevelOrGoesToTheLevelSelectAfterTheLast) {
    const NextLevelCase& c = GetParam();
    game::GameManager& manager = Open(Stored().Level(c.level).Unlock(kLevelCount));
    // Pausing first sets the time scale to 0, so the 1 checked below can only come from Next.
    manager.PauseClick();
    // Taken after the pause, so the difference counts just what Next asks for.
    const size_t adsBefore = Interstitials();
    manager.Next();
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Interstitials(), adsBefore + 1) << "an interstitial is asked for either way";
    // The scene changes during this step, not inside Next.
    t.Step();
    if (c.selected) {
        EXPECT_EQ(Writes(game::kSelectedLevelKey), std::vector<int>{*c.selected});
        ASSERT_EQ(Events("scene").size(), 1u);
        EXPECT_EQ(Events("scene")[0]["name"], "Game");
        // Read through the instance, because manager belonged to the scene that has just been
        // replaced.
        EXPECT_EQ(game::GameManager::instance->level, *c.selected);
    } else {
        EXPECT_TRUE(Writes(game::kSelectedLevelKey).empty());
        // The default of -1 would show up if the key had been removed.
        EXPECT_EQ(t.prefs.GetInt(game::kSelectedLevelKey, -1), c.level);
        EXPECT_TRUE(t.log.Contains(kEndNoLevelSelectScene));
        EXPECT_TRUE(Events("scene").empty());
        EXPECT_EQ(game::GameManager::instance.get(), &manager) << "the battle stays";
    }
}

// Positions run from 0 to kLevelCount - 1, so the last but one still has a follower and the last
// has none. The largest int has none either: adding 1 to it must not overflow into a position that
// looks valid.
INSTANTIATE_TEST_SUITE_P(
    Levels, NextTest,
    ::testing::Values(NextLevelCase{"First", 0, 1}, NextLevelCase{"Second", 1, 2},
                      NextLevelCase{"LastButOne", kLevelCount - 2, kLevelCount - 1},
                      NextLevelCase{"Last", kLevelCount - 1, std::nullopt},
                      NextLevelCase{"LargestPosition", std::numeric_limits<int32_t>::max(),
                                    std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaving for scenes that do not exist yet ------------------------------------------------------

TEST_F(EndTest, MenuAndBackToLevelStayInTheBattleWhileThereIsNoHomeScene) {
    // Both actions ask for the same scene, "Menu", so the count of that log line goes from 1 to 2.
    // They differ in the time scale: the 0 from the pause survives BackToLevel, and Menu sets it
    // to 1.
    game::GameManager& manager = Open(Stored().Gold(1000));
    manager.PauseClick();
    manager.BackToLevel();
    t.Step(3);
    EXPECT_EQ(LogCount(kEndNoHomeScene), 1u);
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f) << "BackToLevel leaves the time scale as it is";
    manager.Menu();
    t.Step(3);
    EXPECT_EQ(LogCount(kEndNoHomeScene), 2u);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(world().sceneName(), "Game");
    EXPECT_EQ(game::GameManager::instance.get(), &manager);
    // Leaving stores nothing, not even the gold.
    EXPECT_TRUE(Events("prefs_write").empty());
}

// The time scale ---------------------------------------------------------------------------------

struct PanelOpenCase {
    const char* name;
    // Has to return with the panel open. It gets the test as well as the controller, because
    // victory and defeat need frames stepped before their panel opens, while a pause opens its
    // panel at once.
    std::function<void(EndTest&, game::GameManager&)> open;
    const char* panel;
    friend std::ostream& operator<<(std::ostream& os, const PanelOpenCase& c) {
        return os << c.name;
    }
};

class FreezeTest : public EndTest, public ::testing::WithParamInterface<PanelOpenCase> {};

TEST_P(FreezeTest, EveryPanelFreezesTheBattleAsItOpens) {
    game::GameManager& manager = Open();
    GetParam().open(*this, manager);
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Shown(std::string("Canvas/") + GetParam().panel));
    ASSERT_FALSE(Events("time_scale").empty());
    // The last change counts, since other changes of the time scale may come before it.
    EXPECT_EQ(Events("time_scale").back()["value"], 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, FreezeTest,
    ::testing::Values(PanelOpenCase{"Victory",
                                    [](EndTest& test, game::GameManager& m) {
                                        test.WinAndOpenPanel(m);
                                    },
                                    "GameVictory"},
                      PanelOpenCase{"Defeat",
                                    [](EndTest& test, game::GameManager& m) {
                                        m.DefeadtedGame();
                                        test.StepUntil("defeat");
                                    },
                                    "GameDefead"},
                      PanelOpenCase{"Pause", [](EndTest&, game::GameManager& m) { m.PauseClick(); },
                                    "GamePause"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BattleLeaveCase {
    const char* name;
    // Called on a paused battle, so a scale of 1 means the action restored it and 0 that it left
    // it alone.
    void (game::GameManager::*action)();
    float scale;
    friend std::ostream& operator<<(std::ostream& os, const BattleLeaveCase& c) {
        return os << c.name;
    }
};

class LeaveTest : public EndTest, public ::testing::WithParamInterface<BattleLeaveCase> {};

TEST_P(LeaveTest, ContinuingOrLeavingSetsTheTimeScaleBackToOneExceptBackToLevel) {
    // Position 0 has a follower, so the Next case goes on to another battle.
    game::GameManager& manager = Open(Stored().Level(0).Unlock(1));
    manager.PauseClick();
    (manager.*GetParam().action)();
    EXPECT_FLOAT_EQ(TimeScale(), GetParam().scale);
    // A requested scene is loaded while stepping, so the second check reads the scale after the
    // change and would catch a new scene that starts frozen.
    t.Step(2);
    EXPECT_FLOAT_EQ(TimeScale(), GetParam().scale) << "also in the scene that follows";
}

INSTANTIATE_TEST_SUITE_P(
    Actions, LeaveTest,
    ::testing::Values(BattleLeaveCase{"Continue", &game::GameManager::Continue, 1},
                      BattleLeaveCase{"Replay", &game::GameManager::Replay, 1},
                      BattleLeaveCase{"Menu", &game::GameManager::Menu, 1},
                      BattleLeaveCase{"Next", &game::GameManager::Next, 1},
                      BattleLeaveCase{"BackToLevel", &game::GameManager::BackToLevel, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
