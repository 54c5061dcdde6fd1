/*
 * Checks how a battle is lost: a monster touches the end trigger, is removed, and one second of
 * game time later the defeat panel opens, freezes the battle and counts the gold up on screen. The
 * tests place template copies on the lawn and walk them left by hand, then follow the defeat,
 * panel and countup events. Further cases cover several monsters at the end, and a battle that
 * goes on after Continue but can no longer be won. Steps are 1/60 s, so 60 frames make the second.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/data/Assets.h"
#include "engine/prefs/PrefStore.h"
#include "game/battle/Defeated.h"
#include "game/battle/GameManager.h"
#include "game/battle/end_fixture.h"
#include "game/content/PrefKeys.h"

namespace {

using battle_end_testing::EndTest;
using battle_end_testing::Stored;

// The end trigger stands at x = -6 (0.4 wide); a monster's box is 0.6 wide, so it touches the
// trigger once its root is at x = -5.5.
class DefeatTest : public EndTest {
  public:
    // Places a copy of the template, so each call gives an independent object.
    engine::GameObject& Spawn(const std::string& templatePath, engine::Vec3 at) {
        std::string error;
        auto original = t.assets->TryLoad<engine::Template>(templatePath, error);
        EXPECT_TRUE(original) << error;
        engine::GameObject& copy = world().Instantiate(*original->root);
        copy.transform().SetPosition(at);
        return copy;
    }
    // Walks the objects left by 0.05 a frame, one frame at a time, until one of them is gone or
    // the limit is reached. Returns the frames stepped.
    int WalkLeft(const std::vector<engine::Ref<engine::GameObject>>& walkers, int limit = 200) {
        // The walkers move before the step, so the step's trigger check sees the new position.
        // From x = -4 a monster needs 1.5 / 0.05 = 30 frames to touch the end.
        for (int frame = 1; frame <= limit; ++frame) {
            for (const auto& walker : walkers) {
                // A handle reads empty once its object is gone, so a walker that has already been
                // removed is passed over.
                if (walker) {
                    engine::Vec3 at = walker->transform().position();
                    at.x -= 0.05f;
                    walker->transform().SetPosition(at);
                }
            }
            t.Step();
            for (const auto& walker : walkers) {
                if (!walker) {
                    return frame;
                }
            }
        }
        // The same number comes back when a walker goes in the very last frame, so callers check
        // the handles, not the result.
        return limit;
    }
    game::Defeated& Panel() { return *Find("Canvas/GameDefead").GetComponent<game::Defeated>(); }
};

TEST_F(DefeatTest, MonsterTouchingTheEndIsRemovedAndTheDefeatPanelOpensOneSecondLater) {
    game::GameManager& manager = Open(Stored().Gold(500));
    manager.gold = 20;
    manager.monterCounter = 3;
    engine::Ref<engine::GameObject> monster = &Spawn("templates/monster.json", {-4.0f, 0, 0});
    WalkLeft({monster});
    ASSERT_FALSE(monster) << "the monster is removed as it touches the end";
    EXPECT_EQ(Sounds(), std::vector<std::string>{"sounds/effect1.wav"});
    EXPECT_TRUE(Events("defeat").empty());
    EXPECT_EQ(manager.monterCounter, 3) << "a monster removed at the end never reports a death";

    // One frame short of the second that began when the monster was removed; the single step after
    // it completes the 60.
    t.Step(59);
    EXPECT_TRUE(Events("defeat").empty());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f) << "the battle goes on during the second";
    t.Step();
    ASSERT_EQ(Events("defeat").size(), 1u);
    // Time freezes first, then the defeat is traced, and the panel opens last.
    EXPECT_EQ(Sequence({"time_scale", "defeat", "panel"}),
              (std::vector<std::string>{"time_scale", "defeat", "panel"}));
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Shown("Canvas/GameDefead"));
    EXPECT_EQ(Events("panel")[0]["name"], "Defeated");
    // As the panel opens, the labels show the values passed to it; the count has not begun yet.
    EXPECT_EQ(GoldText("GameDefead"), "20 ");
    EXPECT_EQ(TotalText("GameDefead"), "500 ");
    EXPECT_EQ(Interstitials(), 1u);
    EXPECT_TRUE(Events("victory_start").empty());
}

TEST_F(DefeatTest, DefeatPanelCountsOnScreenOnlyAndStoresNothing) {
    game::GameManager& manager = Open(Stored().Gold(500));
    manager.gold = 20;
    // Starts the sequence without a monster, so just the panel and its count are under test.
    manager.DefeadtedGame();
    StepUntil("defeat");
    // The event comes at the end of the count, which runs although game time is frozen. The 20
    // gold has moved over to the total: 500 + 20 = 520.
    StepUntil("countup");
    EXPECT_EQ(GoldText("GameDefead"), "0 ");
    EXPECT_EQ(TotalText("GameDefead"), "520 ");
    EXPECT_EQ(Events("countup")[0]["panel"], "Defeated");
    EXPECT_TRUE(Events("prefs_write").empty());
    // The 520 is on the screen only; the stored gold is still 500.
    EXPECT_EQ(t.prefs.GetInt(game::kPlayerGoldKey, -1), 500);
    EXPECT_FALSE(Panel().hasClick);
}

struct EndLayerCase {
    const char* name;
    const char* templatePath;
    friend std::ostream& operator<<(std::ostream& os, const EndLayerCase& c) {
        return os << c.name;
    }
};

class EndTriggerLayerTest : public DefeatTest,
                            public ::testing::WithParamInterface<EndLayerCase> {};

TEST_P(EndTriggerLayerTest, OnlyObjectsOnTheMonsterLayerEndTheBattle) {
    Open();
    engine::Ref<engine::GameObject> other = &Spawn(GetParam().templatePath, {-4.0f, 0, 0});
    // 120 frames carry it 6 units, from -4 to -10, well past the trigger at -6.
    WalkLeft({other}, 120);
    EXPECT_TRUE(other) << "it walked through the trigger";
    EXPECT_LT(other->transform().position().x, -6.5f);
    // Two more seconds, twice the wait of a defeat, so a sequence started by the touch would have
    // shown itself.
    t.Step(120);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(Events("defeat").empty());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Layers, EndTriggerLayerTest,
                         ::testing::Values(EndLayerCase{"Plant", "templates/plant.json"},
                                           EndLayerCase{"DefaultLayer", "templates/box.json"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefeatTest, TwoMonstersAtTheEndInOneFrameOpenThePanelTwiceAndCountTwiceAsFast) {
    game::GameManager& manager = Open(Stored().Gold(500));
    manager.gold = 20;
    engine::Ref<engine::GameObject> upper = &Spawn("templates/monster.json", {-4.0f, 2, 0});
    engine::Ref<engine::GameObject> lower = &Spawn("templates/monster.json", {-4.0f, -2, 0});
    WalkLeft({upper, lower});
    // WalkLeft returns as soon as one of the two is gone; this step leaves room for the other to
    // be removed too.
    t.Step();
    EXPECT_FALSE(upper);
    EXPECT_FALSE(lower);
    StepUntil("defeat");
    EXPECT_EQ(Events("defeat").size(), 2u);
    EXPECT_EQ(Events("panel").size(), 2u);
    EXPECT_EQ(Interstitials(), 2u);

    // Each panel opening starts its own chain of counting steps on the one panel. After 60 frames
    // both have taken one coin: 20 - 2 = 18.
    t.Step(60);
    EXPECT_EQ(Panel().goldDrop, 18) << "two chains take from the same gold";
    // Two coins a frame empty the remaining 18 in 9 frames; one chain alone would need 18.
    t.Step(9);
    EXPECT_EQ(Panel().goldDrop, 0);
    // Each coin taken from goldDrop goes into goldTotal, so the number of chains changes the speed
    // and not the sum.
    EXPECT_EQ(Panel().goldTotal, 520) << "and end at the same total";
    t.Step(60);
    EXPECT_EQ(TotalText("GameDefead"), "520 ");
    EXPECT_EQ(Events("countup").size(), 2u);
    EXPECT_TRUE(Events("prefs_write").empty());
}

TEST_F(DefeatTest, ASecondMonsterLaterWaitsInFrozenTimeAndReopensThePanelAfterContinue) {
    game::GameManager& manager = Open(Stored().Gold(500));
    manager.gold = 20;
    engine::Ref<engine::GameObject> first = &Spawn("templates/monster.json", {-4.0f, 2, 0});
    // Starts 0.5 further right, which is 10 frames of walking.
    engine::Ref<engine::GameObject> second = &Spawn("templates/monster.json", {-3.5f, -2, 0});
    WalkLeft({first, second});
    ASSERT_FALSE(first);
    ASSERT_TRUE(second);
    WalkLeft({second});
    ASSERT_FALSE(second) << "it reached the end ten frames later";
    // When the first defeat freezes the battle, the second monster's wait has run about 50 of its
    // 60 frames and stops there.
    StepUntil("defeat");
    EXPECT_EQ(Events("defeat").size(), 1u) << "the second sequence waits in frozen game time";
    StepUntil("countup");
    EXPECT_EQ(TotalText("GameDefead"), "520 ");

    Click("Canvas/GameDefead/Continue");
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("Canvas/GameDefead"));
    // About 10 frames of the wait are left; 20 is a limit that ends the loop if the panel never
    // comes.
    for (int frame = 0; frame < 20 && Events("defeat").size() < 2; ++frame) {
        t.Step();
    }
    ASSERT_EQ(Events("defeat").size(), 2u) << "the rest of its second, in game time";
    EXPECT_TRUE(Shown("Canvas/GameDefead"));
    // Nothing was stored by the first count, so the panel starts from 20 and 500 again, not from 0
    // and 520.
    EXPECT_EQ(GoldText("GameDefead"), "20 ") << "the count starts again from the values passed";
    EXPECT_EQ(TotalText("GameDefead"), "500 ");
    EXPECT_EQ(Interstitials(), 2u);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"sounds/effect1.wav", "sounds/effect1.wav"}));
}

// After a defeat the battle can no longer be won. Once the wave has spawned its last entry and
// none of its monsters is left on the field, the defeat sequence runs again (its panel 1 s
// later) instead of leaving an empty lawn; while a monster still walks or an entry is still to
// come, Continue goes back to the battle.
enum class Rest {
    CountedAfterContinue,  // the other monster dies and reports after Continue
    CountedDuringTheWait,  // it dies and reports during the defeat's second
    AlsoReachesTheEnd,     // it reaches the end later
    StillWalking,          // it is still on the field
    EntryStillToCome,      // it reports after Continue, but the wave has an entry left
};

// One way for the second monster to end up after the first has reached the end, with the panels
// expected. A lost battle adds one defeat to those that monsters cause themselves.
struct LostCase {
    const char* name;
    Rest rest;
    size_t defeats;  // defeat panels opened in all
    size_t lost;     // of them, opened because the battle could no longer be won
    friend std::ostream& operator<<(std::ostream& os, const LostCase& c) { return os << c.name; }
};

class WaveLostTest : public DefeatTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(WaveLostTest, AnEmptyLawnAfterTheLastEntryEndsInTheDefeatPanel) {
    const LostCase& c = GetParam();
    game::GameManager& manager = Open(Stored().Gold(500));
    manager.gold = 20;
    // The wave of the level (one entry) has spawned both of these and needs two deaths.
    manager.curMontSwamp = c.rest == Rest::EntryStillToCome ? 0 : 1;
    // Two deaths are needed, but the monster that reaches the end never reports one, so the
    // counter cannot fall to 0 and the battle cannot be won. A curMontSwamp of 1 is past the
    // level's single entry; 0 leaves that entry to come.
    manager.monterCounter = 2;
    engine::Ref<engine::GameObject> first = &Spawn("templates/monster.json", {-4.0f, 2, 0});
    engine::Ref<engine::GameObject> other = &Spawn("templates/monster.json", {3.0f, -2, 0});
    manager.montersList = {first, other};
    // Reports the death straight to the controller, without killing the monster in the scene.
    const auto counted = [&] { manager.UpdateListMonter(*other); };

    WalkLeft({first});
    ASSERT_FALSE(first);
    if (c.rest == Rest::CountedDuringTheWait) {
        // 20 of the 60 frames, so the report arrives while the first defeat is still waiting.
        t.Step(20);
        counted();
    }
    StepUntil("defeat");
    ASSERT_EQ(Events("defeat").size(), 1u);
    Click("Canvas/GameDefead/Continue");
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    switch (c.rest) {
        case Rest::CountedAfterContinue:
        case Rest::EntryStillToCome:
            t.Step(30);
            counted();
            break;
        case Rest::AlsoReachesTheEnd:
            // Put back at x = -4 so that it reaches the trigger within the frames WalkLeft allows.
            other->transform().SetPosition({-4.0f, -2, 0});
            WalkLeft({other});
            ASSERT_FALSE(other);
            // The 60 frames of its own defeat and one to spare. Continue is needed again, because
            // that panel froze the battle too.
            t.Step(61);
            ASSERT_EQ(Events("defeat").size(), 2u) << "the monster's own defeat";
            Click("Canvas/GameDefead/Continue");
            break;
        case Rest::CountedDuringTheWait:
        case Rest::StillWalking:
            break;
    }
    // Two seconds, enough for a lost battle to wait out its second and open the panel, which then
    // stays open because nobody presses Continue.
    t.Step(120);
    EXPECT_EQ(Events("defeat").size(), c.defeats);
    EXPECT_EQ(Events("wave_lost").size(), c.lost);
    EXPECT_EQ(Shown("Canvas/GameDefead"), c.lost > 0);
    EXPECT_FLOAT_EQ(TimeScale(), c.lost > 0 ? 0.0f : 1.0f);
    EXPECT_TRUE(Events("victory_start").empty()) << "the battle is not won";
    // Only a reported death lowers the counter, from 2 to 1; a monster that still walks or went at
    // the end leaves it at 2.
    const bool otherCounted = c.rest != Rest::StillWalking && c.rest != Rest::AlsoReachesTheEnd;
    EXPECT_EQ(manager.monterCounter, otherCounted ? 1 : 2);
}

// Reaching the end too makes three panels: one for each monster and one for the lost battle. With
// a monster still walking or an entry to come there is just the first, and the battle runs on.
INSTANTIATE_TEST_SUITE_P(
    Rests, WaveLostTest,
    ::testing::Values(LostCase{"LastMonsterCountedAfterContinue", Rest::CountedAfterContinue, 2, 1},
                      LostCase{"LastMonsterCountedDuringTheDefeatSecond",
                               Rest::CountedDuringTheWait, 2, 1},
                      LostCase{"LastMonsterReachesTheEndToo", Rest::AlsoReachesTheEnd, 3, 1},
                      LostCase{"AMonsterStillWalks", Rest::StillWalking, 1, 0},
                      LostCase{"AnEntryIsStillToCome", Rest::EntryStillToCome, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefeatTest, DefeatWithoutItsPanelStillFreezesAndAsksForAnAd) {
    game::GameManager& manager = Open();
    // With no panel to open there is no panel event, yet the freeze and the ad must not depend on
    // it.
    manager.GameDefead = nullptr;
    manager.DefeadtedGame();
    StepUntil("defeat");
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Events("panel").empty());
    EXPECT_EQ(Interstitials(), 1u);
}

}  // namespace
