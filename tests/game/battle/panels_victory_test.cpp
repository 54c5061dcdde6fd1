/*
 * Checks the victory panel once it is open: the gold count, the number texts and the three
 * buttons. The panel stores the final total first and then, after one second, moves one unit a
 * frame from the battle's gold to the total on screen. Its buttons stay locked through hasClick
 * until that count has ended and the countup event is traced. The tests step frames by hand, so
 * their numbers depend on 60 frames a second and on the panel counting while battle time is
 * stopped.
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

namespace {

using battle_end_testing::EndTest;
using battle_end_testing::Stored;

// Looks the panel up in the current scene, so the reference must not be kept across a scene load.
game::Victory& VictoryPanel(EndTest& test) {
    return *test.Find("Canvas/GameVictory").GetComponent<game::Victory>();
}

// The total is stored as the count starts: a game closed during the count keeps the battle's gold.
TEST_F(EndTest, VictoryStoresTheTotalAsItOpensThenCountsOneUnitAFrameFromOneSecondAfter) {
    game::GameManager& manager = Open(Stored().Level(0).Unlock(1).Gold(1000));
    manager.gold = 30;
    WinAndOpenPanel(manager);
    game::Victory& panel = VictoryPanel(*this);
    // No unit is stored in this test, so each number ends in the bare space that would separate it
    // from one.
    EXPECT_EQ(GoldText("GameVictory"), "30 ");
    EXPECT_EQ(TotalText("GameVictory"), "1000 ");
    EXPECT_EQ(Writes(game::kPlayerGoldKey), std::vector<int>{1030});
    EXPECT_EQ(t.prefs.GetInt(game::kPlayerGoldKey, -1), 1030);

    // The panel opened in the last frame of WinAndOpenPanel, so these are frames 1 to 59 of its
    // first second.
    for (int frame = 1; frame < 60; ++frame) {
        t.Step();
        ASSERT_EQ(panel.goldDrop, 30) << "frame " << frame << " is within the first second";
    }
    // The first unit moves on frame 60 and the thirtieth on frame 89. In each frame what leaves
    // goldDrop enters goldTotal, so their sum stays at 1030.
    for (int counted = 1; counted <= 30; ++counted) {
        t.Step();
        ASSERT_EQ(panel.goldDrop, 30 - counted);
        ASSERT_EQ(panel.goldTotal, 1000 + counted);
        ASSERT_EQ(GoldText("GameVictory"), std::to_string(30 - counted) + " ");
        ASSERT_EQ(TotalText("GameVictory"), std::to_string(1000 + counted) + " ");
        ASSERT_FALSE(panel.hasClick) << "still counting";
    }

    // Reaching zero does not unlock the buttons in the same frame; the next one, frame 90, finds
    // nothing left, sets hasClick and traces the countup event.
    t.Step();
    EXPECT_TRUE(panel.hasClick);
    // Still the single write from the opening: the end of the count does not store the total a
    // second time.
    EXPECT_EQ(Writes(game::kPlayerGoldKey), std::vector<int>{1030});
    EXPECT_EQ(t.prefs.GetInt(game::kPlayerGoldKey, -1), 1030);
    ASSERT_EQ(Events("countup").size(), 1u);
    EXPECT_EQ(Events("countup")[0]["panel"], "Victory");
    EXPECT_EQ(Events("countup")[0]["gold"], 0);
    EXPECT_EQ(Events("countup")[0]["total"], 1030);

    t.Step(120);
    EXPECT_EQ(Writes(game::kPlayerGoldKey).size(), 1u) << "the panel stores once";
}

// With nothing to count, frame 60 finds goldDrop at zero and unlocks at once, so the opening
// second is kept even then. The total is written although 1000 + 0 leaves it unchanged.
TEST_F(EndTest, VictoryWithNoBattleGoldUnlocksItsButtonsAfterOneSecondAndStoresTheOldTotal) {
    game::GameManager& manager = Open(Stored().Gold(1000));
    WinAndOpenPanel(manager);
    game::Victory& panel = VictoryPanel(*this);
    EXPECT_EQ(GoldText("GameVictory"), "0 ");
    EXPECT_EQ(TotalText("GameVictory"), "1000 ");
    t.Step(59);
    EXPECT_FALSE(panel.hasClick);
    t.Step();
    EXPECT_TRUE(panel.hasClick);
    EXPECT_EQ(Writes(game::kPlayerGoldKey), std::vector<int>{1000});
}

struct GoldUnitCase {
    const char* name;
    // An empty optional leaves the unit out of the store, which is not the same as storing an
    // empty text.
    std::optional<std::string> unit;
    std::string gold;
    std::string total;
    // Lets GoogleTest name the failing case.
    friend std::ostream& operator<<(std::ostream& os, const GoldUnitCase& c) {
        return os << c.name;
    }
};

class VictoryUnitTest : public EndTest, public ::testing::WithParamInterface<GoldUnitCase> {};

// The text is the number, one space and the stored unit, so a missing unit still leaves the space:
// "40 ". The Vietnamese case makes sure that a unit with a letter outside ASCII comes through
// unchanged.
TEST_P(VictoryUnitTest, NumbersCarryTheStoredUnitAfterOneSpace) {
    if (GetParam().unit) {
        // Stored before the battle opens, so the unit is in place whenever the panel reads it.
        t.prefs.SetString(game::kDialogGoldKey, *GetParam().unit);
    }
    game::GameManager& manager = Open(Stored().Gold(250));
    manager.gold = 40;
    WinAndOpenPanel(manager);
    EXPECT_EQ(GoldText("GameVictory"), GetParam().gold);
    EXPECT_EQ(TotalText("GameVictory"), GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Units, VictoryUnitTest,
                         ::testing::Values(GoldUnitCase{"Absent", std::nullopt, "40 ", "250 "},
                                           GoldUnitCase{"English", "Gold", "40 Gold", "250 Gold"},
                                           GoldUnitCase{"Vietnamese", "Vàng", "40 Vàng",
                                                        "250 Vàng"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The victory buttons ----------------------------------------------------------------------------

struct VictoryButtonCase {
    const char* button;
    friend std::ostream& operator<<(std::ostream& os, const VictoryButtonCase& c) {
        return os << c.button;
    }
};

class VictoryButtonTest : public EndTest,
                          public ::testing::WithParamInterface<VictoryButtonCase> {};

// A locked button must be wholly silent: no press effect, no hiding, no change of time, no scene
// load and no write.
TEST_P(VictoryButtonTest, DoesNothingWhileCountingNotEvenThePressEffect) {
    game::GameManager& manager = Open(Stored().Level(1).Unlock(4).Gold(1000));
    manager.gold = 30;
    WinAndOpenPanel(manager);
    t.Step(70);  // ten units counted
    events.clear();
    // A scene that cannot be loaded leaves a line in the log, so comparing the number of lines
    // also catches an action that failed without tracing an event.
    const size_t logLines = t.log.Lines().size();

    Click(std::string("Canvas/GameVictory/") + GetParam().button);
    // Scene loads take effect in the following frame, so one step is needed before their absence
    // means anything.
    t.Step();

    EXPECT_TRUE(Events("press").empty());
    EXPECT_TRUE(Events("panel").empty());
    EXPECT_TRUE(Events("time_scale").empty());
    EXPECT_TRUE(Events("scene").empty());
    EXPECT_TRUE(Writes(game::kSelectedLevelKey).empty());
    EXPECT_EQ(t.log.Lines().size(), logLines) << t.log.Lines().back();
    EXPECT_TRUE(Shown("Canvas/GameVictory"));
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
    // Units move from frame 60 on, and this is frame 71 after the opening: twelve units have gone,
    // 30 - 12 = 18. The ignored click neither stopped nor sped up the count.
    EXPECT_EQ(VictoryPanel(*this).goldDrop, 18) << "the count goes on";
}

TEST_P(VictoryButtonTest, OnceCountedPlaysThePressHidesThePanelThenActs) {
    game::GameManager& manager = Open(Stored().Level(1).Unlock(4).Gold(1000));
    manager.gold = 30;
    WinAndOpenPanel(manager);
    StepUntil("countup");
    // Cleared so that the opening's own panel and time_scale events do not mix with those of the
    // click.
    events.clear();

    Click(std::string("Canvas/GameVictory/") + GetParam().button);
    // All three happen inside Click, before any frame is stepped. The panel is hidden and time set
    // running before the action, so the battle is not left frozen when an action such as Menu
    // leads nowhere.
    EXPECT_EQ(Sequence({"press", "panel", "time_scale"}),
              (std::vector<std::string>{"press", "panel", "time_scale"}));
    EXPECT_EQ(Events("panel")[0]["name"], "Victory");
    EXPECT_EQ(Events("panel")[0]["shown"], false);
    EXPECT_FALSE(Shown("Canvas/GameVictory"));
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Buttons, VictoryButtonTest,
                         ::testing::Values(VictoryButtonCase{"Menu"}, VictoryButtonCase{"Replay"},
                                           VictoryButtonCase{"Next"}),
                         [](const auto& info) { return std::string(info.param.button); });

// Menu comes first because this test's data has no such scene: the request is logged, the battle
// stays, and the same panel can be used for Next. That second click works on a hidden panel, since
// hasClick is still set.
TEST_F(EndTest, VictoryButtonsReachTheirActions) {
    game::GameManager& manager = Open(Stored().Level(1).Unlock(4).Gold(1000));
    WinAndOpenPanel(manager);
    StepUntil("countup");

    Click("Canvas/GameVictory/Menu");
    t.Step();
    EXPECT_TRUE(t.log.Contains("Scene \"Menu\" does not exist; staying in \"Game\""));
    EXPECT_TRUE(Events("scene").empty());

    Click("Canvas/GameVictory/Next");
    // The next level, 1 + 1 = 2, is written within the click, before the load, so that the new
    // scene reads it as it starts.
    EXPECT_EQ(Writes(game::kSelectedLevelKey), std::vector<int>{2});
    t.Step();
    ASSERT_EQ(Events("scene").size(), 1u);
    // The load replaces the battle, so the new controller is read through instance; the manager
    // reference belongs to the old scene and must not be used from here on.
    EXPECT_EQ(game::GameManager::instance->level, 2) << "the next battle plays the next level";
}

// Replay starts a new battle from the store: the same level 2, no battle gold, and a total of 1000
// + 30 that was saved when the panel opened.
TEST_F(EndTest, VictoryReplayButtonLoadsTheSameLevelAgain) {
    game::GameManager& manager = Open(Stored().Level(2).Unlock(4).Gold(1000));
    manager.gold = 30;
    WinAndOpenPanel(manager);
    StepUntil("countup");
    Click("Canvas/GameVictory/Replay");
    t.Step();
    ASSERT_EQ(Events("scene").size(), 1u);
    EXPECT_EQ(Events("scene")[0]["name"], "Game");
    // Checked before it is followed, because the old controller went with its scene and the new
    // one has to have registered itself.
    ASSERT_TRUE(game::GameManager::instance);
    EXPECT_EQ(game::GameManager::instance->level, 2);
    EXPECT_EQ(game::GameManager::instance->gold, 0) << "a fresh battle";
    EXPECT_EQ(game::GameManager::instance->totalGold, 1030) << "it reads what the victory stored";
}

// A gift granted during the battle stays in the stored gold, and the panel counts up to what is
// stored
// ----------------------------------------

struct VictoryGiftCase {
    const char* name;
    int giftsBeforeWin;
    int giftsWhileCounting;
    int countFrom;  // the total on screen as the count starts
    int stored;     // and at its end
    // Lets GoogleTest name the failing case.
    friend std::ostream& operator<<(std::ostream& os, const VictoryGiftCase& c) {
        return os << c.name;
    }
};

class VictoryGiftTest : public EndTest, public ::testing::WithParamInterface<VictoryGiftCase> {};

// The victory adds to the gold in the store at that moment, not to the totalGold read as the
// battle began. One gift makes the store 1100, so the panel counts from 1100 and 1130 is stored;
// adding to the old 1000 would lose the gift.
TEST_P(VictoryGiftTest, TheBattlesGoldGoesOntoWhatIsStoredAndThePanelShowsIt) {
    const VictoryGiftCase& c = GetParam();
    game::GameManager& manager = Open(Stored().Gold(1000));
    manager.gold = 30;
    for (int i = 0; i < c.giftsBeforeWin; ++i) {
        manager.IncreateRuby();
    }
    WinAndOpenPanel(manager);
    EXPECT_EQ(TotalText("GameVictory"), std::to_string(c.countFrom) + " ");
    t.Step(70);
    const game::Victory& panel = VictoryPanel(*this);
    ASSERT_LT(panel.goldDrop, 30) << "the count is under way";
    // After 70 frames eleven units have moved, for example 1011 and 19 from a start of 1000. The
    // sum holds at any point of the count, so this check does not depend on the exact frame.
    EXPECT_EQ(panel.goldTotal + panel.goldDrop, c.countFrom + 30);
    for (int i = 0; i < c.giftsWhileCounting; ++i) {
        // The opening has already stored 1030, so a gift now makes it 1130. The panel started from
        // 1000 and has to take in the extra hundred by the end of its count instead of stopping at
        // 1030.
        manager.IncreateRuby();
    }
    StepUntil("countup");
    EXPECT_EQ(t.prefs.GetInt(game::kPlayerGoldKey, -1), c.stored);
    // The last write is compared, since each gift adds a write of its own to the one from the
    // opening.
    EXPECT_EQ(Writes(game::kPlayerGoldKey).back(), c.stored);
    EXPECT_EQ(TotalText("GameVictory"), std::to_string(c.stored) + " ")
        << "the panel's total is the stored gold";
    EXPECT_EQ(GoldText("GameVictory"), "0 ");
    EXPECT_EQ(Events("countup").back()["total"], c.stored) << "the trace says what it shows";
}

INSTANTIATE_TEST_SUITE_P(Gifts, VictoryGiftTest,
                         ::testing::Values(VictoryGiftCase{"NoGift", 0, 0, 1000, 1030},
                                           VictoryGiftCase{"OneGiftInBattle", 1, 0, 1100, 1130},
                                           VictoryGiftCase{"TwoGiftsInBattle", 2, 0, 1200, 1230},
                                           VictoryGiftCase{"GiftWhileCounting", 0, 1, 1000, 1130}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing total counts as 0 here, so 0 + 20 = 20 is stored; a gift granted on an empty store
// counts from 1000 instead.
TEST_F(EndTest, VictoryWithoutStoredGoldStoresTheBattlesGold) {
    game::GameManager& manager = Open();
    manager.gold = 20;
    WinAndOpenPanel(manager);
    StepUntil("countup");
    EXPECT_EQ(t.prefs.GetInt(game::kPlayerGoldKey, -1), 20);
}

// Gold near the largest number the store holds: the stored total and the count on screen stop
// there instead of wrapping round to a negative total.
class VictoryLargestGoldTest : public EndTest, public ::testing::WithParamInterface<int> {};

// The first case leaves room for ten of the 30 units and the second for none. Store, panel field,
// text and trace must all stop at the same number, or the screen would disagree with the save.
TEST_P(VictoryLargestGoldTest, TheTotalStopsAtTheLargestNumber) {
    constexpr int kLargest = std::numeric_limits<int32_t>::max();
    game::GameManager& manager = Open(Stored().Gold(GetParam()));
    manager.gold = 30;
    WinAndOpenPanel(manager);
    StepUntil("countup");
    EXPECT_EQ(t.prefs.GetInt(game::kPlayerGoldKey, -1), kLargest);
    EXPECT_EQ(VictoryPanel(*this).goldTotal, kLargest);
    EXPECT_EQ(TotalText("GameVictory"), std::to_string(kLargest) + " ");
    EXPECT_EQ(Events("countup")[0]["total"], kLargest);
}

INSTANTIATE_TEST_SUITE_P(Gold, VictoryLargestGoldTest,
                         ::testing::Values(std::numeric_limits<int32_t>::max() - 10,
                                           std::numeric_limits<int32_t>::max()));

// With hasUp off the count never starts, and both the stored total and the unlocking of the
// buttons hang on it.
TEST_F(EndTest, VictoryPanelThatDoesNotCountNeverStoresAndKeepsItsButtonsLocked) {
    game::GameManager& manager = Open(Stored().Gold(1000));
    // Switched off before the win, because the total is stored as soon as the panel opens.
    VictoryPanel(*this).hasUp = false;
    manager.gold = 30;
    WinAndOpenPanel(manager);
    // Three seconds, well past the one second after which a count would have begun.
    t.Step(180);
    EXPECT_TRUE(Events("countup").empty());
    EXPECT_TRUE(Writes(game::kPlayerGoldKey).empty());
    // hasClick was never set, so the click is ignored just as it is during a running count.
    Click("Canvas/GameVictory/Menu");
    EXPECT_TRUE(Events("press").empty());
    EXPECT_TRUE(Shown("Canvas/GameVictory"));
}

}  // namespace
