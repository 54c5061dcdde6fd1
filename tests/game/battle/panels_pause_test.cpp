/*
 * Plays the pause panel, and the defeat panel's buttons beside it, inside an opened battle and
 * reads back recorded events, shown texts and the time scale. Pausing sets the time scale to zero
 * while frames go on, and a button hides the panel and sets the scale back to one. Events pile up
 * in the order they happen, so a test that checks a button's sequence first clears what opening
 * the panel recorded.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/battle/GameManager.h"
#include "game/battle/Pause.h"
#include "game/battle/end_fixture.h"
#include "game/content/PrefKeys.h"

namespace {

using battle_end_testing::EndTest;
using battle_end_testing::Stored;

TEST_F(EndTest, PauseShowsZeroAndZeroWhateverTheBattleHoldsAndNeverCounts) {
    game::GameManager& manager = Open(Stored().Gold(1000));
    manager.gold = 30;
    manager.PauseClick();
    EXPECT_TRUE(manager.pause);
    EXPECT_EQ(Sequence({"press", "time_scale", "panel"}),
              (std::vector<std::string>{"press", "time_scale", "panel"}));
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Shown("Canvas/GamePause"));
    EXPECT_EQ(Events("panel")[0]["name"], "Pause");
    EXPECT_EQ(Interstitials(), 1u);

    const auto& panel = *Find("Canvas/GamePause").GetComponent<game::Pause>();
    // Frames still run at time scale zero, so a count would show up here. Neither the battle's 30
    // nor the stored 1000 may appear in any of the 180 frames.
    for (int frame = 0; frame < 180; ++frame) {
        t.Step();
        ASSERT_EQ(GoldText("GamePause"), "0 ");
        ASSERT_EQ(TotalText("GamePause"), "0 ");
        ASSERT_EQ(panel.goldDrop, 0);
        ASSERT_EQ(panel.goldTotal, 0);
    }
    ASSERT_EQ(Events("countup").size(), 1u) << "its count finds nothing to count";
    EXPECT_EQ(Events("countup")[0]["total"], 0);
    EXPECT_TRUE(Events("prefs_write").empty());
    // The flag stays false even though the count has ended. The pause buttons do not wait for it,
    // as the button order test shows.
    EXPECT_FALSE(panel.hasClick);
}

TEST_F(EndTest, ContinueResumesTheBattlesRoutinesWhereTheyStopped) {
    game::GameManager& manager = Open();
    WinNow(manager);
    t.Step(180);  // half of the victory's six seconds
    manager.PauseClick();
    const double pausedAt = world().time().time();
    // 600 steps are ten seconds of frames, far more than the three seconds the victory still
    // needs, so a routine that ignored the time scale would finish here.
    t.Step(600);
    EXPECT_DOUBLE_EQ(world().time().time(), pausedAt);
    EXPECT_TRUE(Events("victory").empty());

    Click("Canvas/GamePause/Continue");
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("Canvas/GamePause"));
    // 180 steps before the pause and 179 after it make 359 of the 360 steps in six seconds, so the
    // victory is due on the very next one.
    t.Step(179);
    EXPECT_TRUE(Events("victory").empty());
    t.Step();
    EXPECT_EQ(Events("victory").size(), 1u) << "the other three seconds, after the pause";
}

// The order inside a button: the pause panel hides itself before the press effect, the defeat
// panel after it.
struct PanelOrderCase {
    const char* name;
    const char* panel;  // object under Canvas
    const char* button;
    bool opensByDefeat;
    std::vector<std::string> order;
    friend std::ostream& operator<<(std::ostream& os, const PanelOrderCase& c) {
        return os << c.name;
    }
};

class PanelButtonOrderTest : public EndTest,
                             public ::testing::WithParamInterface<PanelOrderCase> {};

TEST_P(PanelButtonOrderTest, ButtonsAlwaysWorkInTheirPanelsOrder) {
    const PanelOrderCase& c = GetParam();
    game::GameManager& manager = Open(Stored().Gold(1000));
    manager.gold = 30;
    if (c.opensByDefeat) {
        manager.DefeadtedGame();
        // The defeat panel does not open within the call, so the battle has to run until the event
        // is recorded.
        StepUntil("defeat");
    } else {
        manager.PauseClick();
    }
    t.Step(5);  // the panel has not begun counting: its buttons work all the same
    // Pausing has itself recorded a press, a panel and a time scale event. Left in place, they
    // would join the compared sequence, and the first panel event would be the opening one.
    events.clear();
    Click(std::string("Canvas/") + c.panel + "/" + c.button);
    EXPECT_EQ(Sequence({"press", "panel", "time_scale"}), c.order);
    EXPECT_EQ(Events("panel")[0]["shown"], false);
    EXPECT_FALSE(Shown(std::string("Canvas/") + c.panel));
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

// The time scale comes last in both orders, so time starts again after the panel is hidden.
const std::vector<std::string> kPanelPressFirst{"press", "panel", "time_scale"};
const std::vector<std::string> kPanelHideFirst{"panel", "press", "time_scale"};

INSTANTIATE_TEST_SUITE_P(
    Buttons, PanelButtonOrderTest,
    ::testing::Values(
        PanelOrderCase{"DefeatMenu", "GameDefead", "Menu", true, kPanelPressFirst},
        PanelOrderCase{"DefeatReplay", "GameDefead", "Replay", true, kPanelPressFirst},
        PanelOrderCase{"DefeatContinue", "GameDefead", "Continue", true, kPanelPressFirst},
        PanelOrderCase{"PauseMenu", "GamePause", "Menu", false, kPanelHideFirst},
        PanelOrderCase{"PauseReplay", "GamePause", "Replay", false, kPanelHideFirst},
        PanelOrderCase{"PauseContinue", "GamePause", "Continue", false, kPanelHideFirst}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndTest, PauseReplayStartsTheSameLevelAfresh) {
    game::GameManager& manager = Open(Stored().Level(3).Unlock(4));
    manager.gold = 30;
    manager.PauseClick();
    Click("Canvas/GamePause/Replay");
    t.Step();
    ASSERT_EQ(Events("scene").size(), 1u);
    // The reference taken from the first battle belongs to the scene that Replay replaced, so the
    // new battle is read through the static instance.
    ASSERT_TRUE(game::GameManager::instance);
    EXPECT_EQ(game::GameManager::instance->level, 3);
    EXPECT_EQ(game::GameManager::instance->gold, 0);
    EXPECT_FALSE(game::GameManager::instance->pause);
    EXPECT_FALSE(Shown("Canvas/GamePause"));
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

}  // namespace
