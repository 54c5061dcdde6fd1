/*
 * Runs levels from the start of their wave and checks when and where monsters appear, how the wave
 * bar moves and how deaths lead to victory. OpenAtWave plays the opening through to wave_start, so
 * the times here count from that moment. Spawning fills montersList, while monterCounter already
 * holds the number of entries at the start and falls only with deaths reported through
 * UpdateListMonter; the death that brings it to 0 starts the victory. The last test builds a wave
 * bar by hand, without the battle scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "game/battle/GameManager.h"
#include "game/battle/ZombiesBar.h"
#include "game/battle/battle_fixture.h"
#include "game/grid/BaseOder.h"
#include "game/monsters/MonterBase.h"
#include "game/monsters/MonterHealth.h"

namespace {

using battle_testing::BattleTest;
namespace fixture = battle_testing;

// Reads the fill from the image in the scene, so it checks what is displayed, whereas the "bar"
// events tell how often and to what value it was set.
float WaveBarFill(BattleTest& test) {
    return test.Find("WaveBar/Fill").GetComponent<engine::Image>()->fillAmount;
}

TEST_F(BattleTest, WaveSpawnsAtTheSumOfTheWaitsAndTheBarShowsWhatIsLeft) {
    game::GameManager& manager = OpenAtWave(fixture::kBarExample);
    const double start = Now();
    // The counter is full before anything has spawned: it counts monsters still to die, not
    // monsters on the lawn.
    EXPECT_EQ(manager.monterCounter, 3);
    EXPECT_FLOAT_EQ(manager.maxTime, 30.0f);
    EXPECT_FLOAT_EQ(WaveBarFill(*this), 1.0f) << "the bar shows full from its first frame";

    t.StepSeconds(31.0);
    const auto spawns = Events("spawn");
    ASSERT_EQ(spawns.size(), 3u);
    // Each wait starts at the spawn before it: 5, then 5 + 10 = 15, then 15 + 15 = 30.
    const double expected[] = {5.0, 15.0, 30.0};
    for (size_t i = 0; i < spawns.size(); ++i) {
        EXPECT_EQ(spawns[i]["index"], static_cast<int>(i));
        EXPECT_EQ(spawns[i]["monterId"], 0);
        EXPECT_NEAR(spawns[i]["t"].get<double>() - start, expected[i], 1e-3);
    }
    std::vector<float> fills;
    for (const auto& bar : Events("bar")) {
        fills.push_back(bar["fill"].get<float>());
    }
    ASSERT_EQ(fills.size(), 3u) << "full at the start, then after the first and second spawn";
    EXPECT_FLOAT_EQ(fills[0], 1.0f);
    // Each spawn but the last takes the wait it ended off the 30 s: 30 - 5 leaves 25, and 25 - 10
    // leaves 15.
    EXPECT_FLOAT_EQ(fills[1], 25.0f / 30.0f);
    EXPECT_FLOAT_EQ(fills[2], 15.0f / 30.0f);
    EXPECT_FLOAT_EQ(WaveBarFill(*this), 0.5f) << "the last spawn leaves the bar as it was";
    // The dot's x is the fill times the length of 320, less half that length, so a half-full bar
    // puts it at 0.
    EXPECT_FLOAT_EQ(Find("WaveBar/Dot").transform().localPosition().x, 320.0f * 0.5f - 160.0f);

    EXPECT_EQ(manager.curMontSwamp, 3);
    EXPECT_EQ(manager.montersList.size(), 3u);
    EXPECT_TRUE(t.log.Contains("No more monster"));
    ASSERT_EQ(Events("wave_done").size(), 1u);
    EXPECT_NEAR(Events("wave_done")[0]["t"].get<double>() - start, 30.0, 1e-3)
        << "the run after the last spawn finds the wave complete at once";
}

TEST_F(BattleTest, SpawnedMonsterStandsAtItsRowsSpawnPointWithItsWholeHierarchyInTheRow) {
    game::GameManager& manager = OpenAtWave(fixture::kFiveRows);
    t.StepSeconds(3.0);
    ASSERT_GE(manager.montersList.size(), 5u);
    const auto spawns = Events("spawn");
    // Pairs the list with the events by index. This holds because no monster dies in this test, so
    // both are in spawn order.
    for (size_t i = 0; i < manager.montersList.size(); ++i) {
        engine::GameObject& monster = *manager.montersList[i];
        const int row = spawns[i]["row"];
        const engine::Vec3 at = monster.transform().position();
        EXPECT_EQ(at, manager.swampPosition[static_cast<size_t>(row)]);
        EXPECT_FLOAT_EQ(spawns[i]["x"].get<float>(), at.x);
        EXPECT_FLOAT_EQ(spawns[i]["y"].get<float>(), at.y);
        for (const auto* order : monster.GetComponentsInChildren<game::BaseOder>(true)) {
            EXPECT_EQ(order->Row(), row) << order->gameObject().name();
        }
        const auto* figure = monster.GetComponent<engine::SkeletonAnimation>();
        // Each row has its own band of ten sorting orders, so figures of neighbouring rows do not
        // mix: row 0 gives 7, row 1 gives 17 and row 4 gives 47.
        EXPECT_EQ(figure->sortingOrder(), 5 + 10 * row + 2);
    }
}

TEST_F(BattleTest, MonstersComeOnlyOnThePlayableRows) {
    struct Case {
        int level;
        std::set<int> rows;
    };
    // Two rows behave like five here, since only the one-row and three-row layouts narrow the
    // field.
    const Case cases[] = {
        {fixture::kOneRow, {2}},
        {fixture::kThreeRows, {1, 2, 3}},
        {fixture::kFiveRows, {0, 1, 2, 3, 4}},
        {fixture::kTwoRows, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        OpenAtWave(c.level);
        StepUntil("wave_done");
        const auto spawns = Events("spawn");
        // The set comparison below needs every playable row to turn up, so the wave must be well
        // longer than the five rows.
        ASSERT_GE(spawns.size(), 12u);
        std::set<int> seen;
        for (const auto& spawn : spawns) {
            seen.insert(spawn["row"].get<int>());
        }
        EXPECT_EQ(seen, c.rows) << "every playable row, and no other";
    }
}

// The last spawn does not move the bar, and here the only spawn is also the last. The counter
// stays at 1 because nothing dies.
TEST_F(BattleTest, WaveOfOneEntryNeverMovesTheBar) {
    game::GameManager& manager = OpenAtWave(fixture::kOneEntry);
    StepUntil("wave_done");
    t.StepSeconds(1.0);
    EXPECT_EQ(Events("spawn").size(), 1u);
    EXPECT_EQ(Events("bar").size(), 1u) << "only the full bar of the first frame";
    EXPECT_FLOAT_EQ(WaveBarFill(*this), 1.0f);
    EXPECT_EQ(manager.monterCounter, 1);
}

// Victory comes from a death that brings the counter down to 0. A wave that starts at 0 never has
// one: the reported death is ignored, with no event and no removal.
TEST_F(BattleTest, EmptyWaveIsCompleteAtOnceAndNeverWon) {
    game::GameManager& manager = OpenAtWave(fixture::kNoEntries);
    EXPECT_TRUE(t.log.Contains("No more monster"));
    EXPECT_EQ(manager.monterCounter, 0);
    engine::GameObject& stray = t.world().CreateObject("Stray");
    manager.UpdateListMonter(stray);
    t.StepSeconds(1.0);
    EXPECT_NE(t.world().Find("Stray"), nullptr) << "a death at count 0 destroys nothing";
    EXPECT_TRUE(Events("victory_start").empty());
    EXPECT_TRUE(Events("death_counted").empty());
}

// Follows the counter from 3 to 0: the early death leaves 2, the second monster 1, the third 0.
// Only then does the victory start, and just once.
TEST_F(BattleTest, DeathsCountDownToTheVictoryAndLaterOnesAreIgnored) {
    game::GameManager& manager = OpenAtWave(fixture::kBarExample);
    t.StepSeconds(6.0);
    ASSERT_EQ(manager.montersList.size(), 1u);
    engine::GameObject& early = *manager.montersList[0];
    manager.UpdateListMonter(early);
    t.Step();
    EXPECT_EQ(manager.monterCounter, 2) << "a death before the wave is complete counts at once";
    EXPECT_TRUE(manager.montersList.empty());
    EXPECT_EQ(Events("death_counted").back()["left"], 2);

    StepUntil("wave_done");
    ASSERT_EQ(manager.montersList.size(), 2u);
    // Both references are taken before either death is reported, because a counted monster leaves
    // the list and the remaining one would change its index.
    engine::GameObject& second = *manager.montersList[0];
    engine::GameObject& third = *manager.montersList[1];
    manager.UpdateListMonter(second);
    EXPECT_TRUE(Events("victory_start").empty());
    // The last two die in one frame while one is still needed: only the first is counted.
    engine::GameObject& straggler = t.world().Instantiate(third);
    // The copy needs a name of its own, so that the search for "Walker" below finds only monsters
    // that should have been counted and removed.
    straggler.SetName("Straggler");
    manager.UpdateListMonter(third);
    manager.UpdateListMonter(straggler);
    t.Step();
    EXPECT_EQ(manager.monterCounter, 0);
    EXPECT_EQ(Events("victory_start").size(), 1u);
    EXPECT_EQ(Events("death_counted").size(), 3u);
    EXPECT_NE(t.world().Find("Straggler"), nullptr) << "ignored, not destroyed";
    EXPECT_TRUE(manager.montersList.empty());
    EXPECT_EQ(t.world().Find("Walker"), nullptr) << "the counted monsters are gone";
}

// An entry whose record has an unknown type gets no data but still spawns and still counts, so it
// too must die before the battle can be won.
TEST_F(BattleTest, RecordsOfOtherKindsAreStillSpawnedAndCounted) {
    game::GameManager& manager = OpenAtWave(fixture::kMixedTypes);
    StepUntil("wave_done");
    const auto spawns = Events("spawn");
    ASSERT_EQ(spawns.size(), 3u);
    EXPECT_EQ(spawns[0]["monterId"], 1);
    EXPECT_EQ(spawns[1]["monterId"], 2);
    EXPECT_EQ(manager.montersList.size(), 3u);
    EXPECT_EQ(manager.monterCounter, 3);
    EXPECT_TRUE(t.log.Contains("gets no record: its type")) << "the stray record is logged";
}

TEST_F(BattleTest, PauseHoldsTheWave) {
    game::GameManager& manager = OpenAtWave(fixture::kBarExample);
    t.StepSeconds(4.0);
    t.world().time().SetTimeScale(0.0f);
    t.Step(600);
    EXPECT_TRUE(manager.montersList.empty());
    t.world().time().SetTimeScale(1.0f);
    // 4 s before the pause and 1.1 s after it make 5.1 s of game time, just past the first wait of
    // 5 s. The 600 paused frames add nothing.
    t.StepSeconds(1.1);
    EXPECT_EQ(manager.montersList.size(), 1u);
}

TEST_F(BattleTest, SpawnedMonsterGetsItsRecordAndStartsWalking) {
    game::GameManager& manager = OpenAtWave(fixture::kWalkers);
    // Just after the first spawn and well before the second, which comes a second later.
    t.StepSeconds(1.05);
    ASSERT_EQ(manager.montersList.size(), 1u);
    engine::GameObject& monster = *manager.montersList[0];
    auto* behaviour = monster.GetComponent<game::MonterBase>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->Data().name, "grunt");
    EXPECT_EQ(behaviour->damage, 12);
    EXPECT_EQ(monster.GetComponent<game::MonterHealth>()->currentHealth, 140);
    t.StepSeconds(0.2);
    EXPECT_EQ(behaviour->state, game::MonterState::Walk);
}

// Kills through MonterDead rather than calling UpdateListMonter directly, so it covers the path by
// which a monster tells the controller of its own death.
TEST_F(BattleTest, MonstersThatDieReportThemselvesAndTheLastDeathWins) {
    game::GameManager& manager = OpenAtWave(fixture::kWalkers);
    StepUntil("wave_done");
    ASSERT_EQ(manager.montersList.size(), 2u);
    for (const auto& monster : manager.montersList) {
        monster->GetComponent<game::MonterBase>()->MonterDead();
    }
    StepUntil("victory_start", 5.0);
    EXPECT_EQ(Events("death_counted").size(), 2u);
    EXPECT_TRUE(manager.montersList.empty());
    t.Step();
    EXPECT_EQ(t.world().Find("Monster"), nullptr);
}

TEST(ZombiesBarTest, MarkerRunsFromHalfTheLengthToMinusHalf) {
    testing_support::TestWorld t(HEDGEROW_TEST_DATA "/battle");
    engine::RegisterEngineTypes(t.types);
    game::RegisterBattleTypes(t.types);
    engine::GameObject& root = t.world().CreateObject("Bar");
    engine::GameObject& fill = t.world().CreateObject("Fill", &root.transform());
    auto* image = fill.AddComponent<engine::Image>();
    engine::GameObject& dot = t.world().CreateObject("Dot", &root.transform());
    // Unequal y and z values show that the bar moves the marker along x only and keeps the rest.
    dot.transform().SetLocalPosition({3.0f, 4.0f, 5.0f});
    auto* bar = root.AddComponent<game::ZombiesBar>();
    bar->Bar = &fill;
    bar->Dot = &dot;
    bar->maxX = 200.0f;
    t.Step();
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
    // A full bar puts the marker at half the length: 200 * 1 - 100 = 100.
    EXPECT_EQ(dot.transform().localPosition(), engine::Vec3(100.0f, 4.0f, 5.0f));

    bar->Init(10.0f);
    EXPECT_TRUE(bar->start);
    struct Step {
        float sub;
        float fill;
        float x;
    };
    // The amounts add up rather than replace each other. From 10, taking 2.5 leaves 7.5, a fill of
    // 0.75 and x 200 * 0.75 - 100 = 50; taking 5 more leaves 2.5. The final 7 is more than what is
    // left, so the time stops at 0.
    const Step steps[] = {{2.5f, 0.75f, 50.0f}, {5.0f, 0.25f, -50.0f}, {7.0f, 0.0f, -100.0f}};
    for (const Step& s : steps) {
        bar->updateTime(s.sub);
        EXPECT_FLOAT_EQ(image->fillAmount, s.fill);
        EXPECT_EQ(dot.transform().localPosition(), engine::Vec3(s.x, 4.0f, 5.0f));
    }
    EXPECT_FLOAT_EQ(bar->curTime, 0.0f) << "never below 0";
}

}  // namespace
