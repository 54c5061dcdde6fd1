/*
 * Drives sun pickups through a battle scene and checks them from the timing of sky suns to the
 * credit on the counter. Some tests let the wave make the suns and read the logged events; others
 * copy the sun template and call Init themselves, which needs no wave. A sun goes from Falling to
 * Lying and then expires, unless the pointer comes over it first and sends it Flying to the bar.
 * Time moves on only when a test steps the world, so several waits stop just short of the expected
 * moment and then go just past it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "game/battle/GameManager.h"
#include "game/grid/planting_fixture.h"
#include "game/pickups/Sun.h"

namespace {

using planting_testing::FieldTest;
using planting_testing::kDt;

struct Band {
    float from;
    float to;
};
// Indexed by row, from the top row down, so the heights fall as the index grows: a sun for row 2
// must land between -0.63 and -0.06, both ends allowed.
constexpr Band kBands[] = {
    {0.7f, 1.07f}, {0.0f, 0.6f}, {-0.63f, -0.06f}, {-1.52f, -0.6f}, {-1.89f, -1.52f}};

class SunTest : public FieldTest {
  protected:
    // Presses play and runs the opening until the wave starts; returns the scene time it did.
    double StartWave(game::GameManager& manager) {
        manager.StartGame({0, 1, 2}, {});
        // The 60 second limit turns a wave that never starts into a failed check below instead of
        // an endless loop.
        while (Events("wave_start").empty() && Now() < 60.0) {
            t.Step();
        }
        EXPECT_FALSE(Events("wave_start").empty());
        return Now();
    }
    double Now() { return t.world().sceneTime(); }

    game::Sun& MakeSun(game::GameManager& manager, int type, int row, float x, float y) {
        engine::GameObject& copy = t.world().Instantiate(*manager.sunPrefab->root);
        auto* sun = copy.GetComponent<game::Sun>();
        EXPECT_NE(sun, nullptr);
        sun->Init(type, row, x, y);
        return *sun;
    }
    void PointAt(engine::Vec3 world) {
        Send(engine::PointerInput::Type::Move, WorldToScreen({world.x, world.y}));
    }
    // A spot away from the suns these tests make, so that a pointer left over the last sun does
    // not collect the next one at once.
    void PointAway() { PointAt({7.5f, -4.5f, 0.0f}); }
    std::string Count() { return Get<engine::Text>("Hub/Energy/Count").text; }
    static float Distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).Length(); }
};

TEST_F(SunTest, FirstSkySunFallsFiveSecondsAfterTheWaveStartsThenOneEveryFiveSeconds) {
    game::GameManager& manager = Open();
    const double waveStart = StartWave(manager);
    EXPECT_TRUE(Events("sun_made").empty());

    t.StepSeconds(20.5);
    const auto made = Events("sun_made");
    ASSERT_EQ(made.size(), 4u);
    for (size_t k = 0; k < made.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(made[k]["t"].get<double>(), waveStart + 5.0 * static_cast<double>(k + 1),
                    2.0 * testing_support::TestWorld::kStep);
        EXPECT_EQ(made[k]["type"], 0);
    }
}

TEST_F(SunTest, NoSunFallsWhileTimeStandsStill) {
    game::GameManager& manager = Open();
    StartWave(manager);
    // 3.0 and 1.9 seconds make 4.9, just short of the 5 second wait, and 0.2 more passes it. The
    // 1200 frames in between are 20 seconds at 60 a second, long enough for several suns if the
    // pause did not hold.
    t.StepSeconds(3.0);
    t.world().time().SetTimeScale(0.0f);
    t.Step(1200);
    EXPECT_TRUE(Events("sun_made").empty());
    t.world().time().SetTimeScale(1.0f);
    t.StepSeconds(1.9);
    EXPECT_TRUE(Events("sun_made").empty());
    t.StepSeconds(0.2);
    EXPECT_EQ(Events("sun_made").size(), 1u) << "the wait goes on where it stopped";
}

TEST_F(SunTest, SkySunsLandInTheBandOfTheirRowOnWholeColumnsFromMinusOneToThree) {
    game::GameManager& manager = Open();
    manager.timeDelaySun = 0.02f;  // many suns in a short battle
    StartWave(manager);
    t.StepSeconds(5.0);
    std::set<int> rows;
    std::set<float> xs;
    size_t checked = 0;
    for (int frame = 0; frame < 1200 && checked < 300; ++frame) {
        const size_t before = Events("sun_made").size();
        t.Step();
        const auto made = Events("sun_made");
        for (size_t k = before; k < made.size(); ++k, ++checked) {
            const int row = made[k]["row"];
            const auto x = made[k]["x"].get<float>();
            const auto y = made[k]["y"].get<float>();
            // These two must stop the test, because row is used as an index into kBands below.
            ASSERT_GE(row, 0);
            ASSERT_LT(row, 5);
            EXPECT_EQ(x, std::round(x));
            EXPECT_GE(x, -1.0f);
            EXPECT_LE(x, 3.0f);
            EXPECT_GE(y, kBands[row].from) << "row " << row;
            EXPECT_LE(y, kBands[row].to) << "row " << row;
            rows.insert(row);
            xs.insert(x);
        }
    }
    EXPECT_GE(checked, 300u);
    EXPECT_EQ(rows.size(), 5u) << "sun falls on every row, blocked or not";
    EXPECT_EQ(xs, (std::set<float>{-1, 0, 1, 2, 3}));
}

TEST_F(SunTest, SkySunStartsFiveAboveItsSpotSortedForItsRow) {
    game::GameManager& manager = Open();
    StartWave(manager);
    // Runs to just before the sun is due and then frame by frame, so that the loop ends in the
    // frame that made it, before it starts to fall. That lets the position below be compared
    // exactly.
    t.StepSeconds(4.9);
    for (int frame = 0; frame < 30 && Events("sun_made").empty(); ++frame) {
        t.Step();
    }
    ASSERT_EQ(Events("sun_made").size(), 1u);
    const auto made = Events("sun_made").front();
    const std::vector<engine::GameObject*> suns = Roots("Sun");
    ASSERT_EQ(suns.size(), 1u);
    const auto* sun = suns[0]->GetComponent<game::Sun>();
    const auto x = made["x"].get<float>();
    const auto y = made["y"].get<float>();
    const int row = made["row"];
    EXPECT_EQ(sun->state, game::PieceState::Falling);
    EXPECT_EQ(sun->moveToX, x);
    EXPECT_EQ(sun->moveToY, y);
    EXPECT_EQ(suns[0]->transform().position(), (engine::Vec3{x, y + 5.0f, -8.0f}));
    // Each row takes ten sorting orders above a base of 5, with suns at 2 within their row: row 3
    // gives 5 + 30 + 2 = 37.
    EXPECT_EQ(suns[0]->GetComponent<engine::SpriteRenderer>()->sortingOrder, 5 + 10 * row + 2);
}

struct KindCase {
    const char* name;
    int type;
    engine::Vec3 start;
    float speed;
};

TEST_F(SunTest, KindOfSunSetsWhereItStartsAndHowFastItFalls) {
    game::GameManager& manager = Open();
    const KindCase cases[] = {
        {"from the sky", 0, {1, 5.5f, -8}, 2},
        {"from a plant", 1, {1, 2.2f, -8}, 1},
        {"another kind keeps the template's start and speed", 7, {0, 0, -8}, 0},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        game::Sun& sun = MakeSun(manager, c.type, 2, 1.0f, 0.5f);
        EXPECT_EQ(sun.transform().position(), c.start);
        EXPECT_EQ(sun.speed, c.speed);
        EXPECT_EQ(sun.state, game::PieceState::Falling);
        t.Step();
        EXPECT_NEAR(Distance(sun.transform().position(), c.start), c.speed * kDt, 1e-4f);
        t.world().Destroy(sun.gameObject());
        t.Step();
    }
}

TEST_F(SunTest, UntouchedSunLiesForItsDelayAndVanishesWithoutChangingTheCount) {
    game::GameManager& manager = Open();
    game::Sun& sun = MakeSun(manager, 0, 1, 2.0f, 0.5f);
    // Turns false once the object is destroyed, so it can still be tested when the plain reference
    // to the sun can no longer be used.
    const engine::Ref<engine::GameObject> object(&sun.gameObject());
    t.StepSeconds(2.5 + 0.05);  // falls 5 units at 2 a second
    EXPECT_EQ(sun.state, game::PieceState::Lying);
    EXPECT_LT(Distance(object->transform().position(), {2.0f, 0.5f, -8.0f}), 0.001f);
    // The landing was at 2.5 seconds, so at 6.4 the sun has lain for 3.9 of its 4 seconds, and 0.2
    // more takes it past the end.
    t.StepSeconds(4.0 - 0.15);
    EXPECT_TRUE(object) << "still lying";
    t.StepSeconds(0.2);
    EXPECT_FALSE(object);
    EXPECT_EQ(Events("sun_expired").size(), 1u);
    EXPECT_TRUE(Events("sun_collected").empty());
    EXPECT_EQ(manager.sunNumber, 300);
    EXPECT_EQ(Count(), "0") << "the energy bar is not touched";
    EXPECT_EQ(StateOf("Hub/Energy"), "idle");
}

struct CollectCase {
    const char* name;
    int type;
    double secondsBefore;  // after Init, before the pointer comes
    game::PieceState stateBefore;
};

TEST_F(SunTest, PointerOverAFallingOrLyingSunCollectsItForFifty) {
    game::GameManager& manager = Open();
    // A sky sun lands after 2.5 seconds and one from a plant after 1.7, so 0.5 and 0.3 catch them
    // in the air, 3.0 and 2.0 on the ground.
    const CollectCase cases[] = {
        {"falling from the sky", 0, 0.5, game::PieceState::Falling},
        {"lying", 0, 3.0, game::PieceState::Lying},
        {"rising out of a plant", 1, 0.3, game::PieceState::Falling},
        {"lying after rising out of a plant", 1, 2.0, game::PieceState::Lying},
    };
    // Runs on through the cases, which share one battle: 350, 400, 450, 500.
    int expected = manager.sunNumber;
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        PointAway();
        game::Sun& sun = MakeSun(manager, c.type, 3, 0.0f, -1.0f);
        const engine::Ref<engine::GameObject> object(&sun.gameObject());
        t.StepSeconds(c.secondsBefore);
        ASSERT_EQ(sun.state, c.stateBefore);

        PointAt(object->transform().position());
        t.Step();
        expected += 50;
        EXPECT_EQ(sun.state, game::PieceState::Flying);
        EXPECT_EQ(manager.sunNumber, expected);
        EXPECT_EQ(Count(), std::to_string(expected));
        EXPECT_EQ(StateOf("Hub/Energy"), "add");
        EXPECT_FALSE(object->GetComponent<engine::CircleCollider2D>()->enabled());
        EXPECT_EQ(object->GetComponent<engine::SpriteRenderer>()->sortingOrder, 80);
        const auto collected = Events("sun_collected");
        ASSERT_EQ(collected.size(), 1u);
        EXPECT_EQ(collected[0]["value"], 50);
        EXPECT_EQ(collected[0]["sun"], expected);

        // It flies to the bar at 3 units a second and is gone there, counted once.
        const engine::Vec3 bar = sun.sunBar;
        const float away = Distance(object->transform().position(), bar);
        t.StepSeconds(away / 3.0f - 0.1);
        ASSERT_TRUE(object);
        // Called directly because the collider is off by now and the pointer would no longer find
        // the sun; the sun itself has to refuse a second credit.
        sun.OnMouseOver();
        t.StepSeconds(0.2);
        EXPECT_FALSE(object);
        EXPECT_EQ(manager.sunNumber, expected) << "a sun in flight is not collected again";
        EXPECT_TRUE(Events("sun_expired").empty());
    }
}

TEST_F(SunTest, SunCollectedInTheFrameItLandsCountsAndFliesFromItsSpot) {
    game::GameManager& manager = Open();
    game::Sun& sun = MakeSun(manager, 0, 2, -1.0f, 0.0f);
    for (int frame = 0; frame < 200 && sun.state == game::PieceState::Falling;
         ++frame) {  // 2.5 s to fall
        t.Step();
    }
    const engine::Vec3 spot{-1.0f, 0.0f, -8.0f};
    ASSERT_EQ(sun.state, game::PieceState::Lying);
    EXPECT_LT(Distance(sun.transform().position(), spot), 0.001f);
    EXPECT_NEAR(sun.time, kDt, 1e-6f) << "it began to lie in the same frame";

    sun.OnMouseOver();
    EXPECT_EQ(manager.sunNumber, 350);
    EXPECT_EQ(sun.state, game::PieceState::Flying);
    t.Step();
    const engine::Vec3 at = sun.transform().position();
    EXPECT_NEAR(Distance(at, spot), 3.0f * kDt, 1e-4f);
    // The two parts add up to the whole distance only if the point lies on the line between spot
    // and bar.
    EXPECT_NEAR(Distance(at, sun.sunBar) + Distance(at, spot), Distance(spot, sun.sunBar), 1e-4f)
        << "straight toward the bar";
}

TEST_F(SunTest, LyingTimerAndFlightStopWhileTimeStandsStill) {
    game::GameManager& manager = Open();
    game::Sun& lying = MakeSun(manager, 0, 0, 0.0f, 1.0f);
    game::Sun& falling = MakeSun(manager, 0, 4, 3.0f, -1.6f);
    t.StepSeconds(2.6);
    // Both suns have landed by 2.6 seconds; a second Init sends this one back to the top, so that
    // one lies and one falls when time stops.
    falling.Init(0, 4, 3.0f, -1.6f);
    t.Step(10);
    ASSERT_EQ(lying.state, game::PieceState::Lying);
    ASSERT_EQ(falling.state, game::PieceState::Falling);
    const float lyingFor = lying.time;
    const engine::Vec3 fallingAt = falling.transform().position();

    t.world().time().SetTimeScale(0.0f);
    t.Step(600);
    EXPECT_EQ(lying.time, lyingFor);
    EXPECT_EQ(falling.transform().position(), fallingAt);
    // Collecting works while time is stopped, but the flight needs time to pass; the first frame
    // afterwards covers 3 / 60 = 0.05, hence the 0.04 below.
    lying.OnMouseOver();
    t.Step(60);
    EXPECT_LT(Distance(lying.transform().position(), {0.0f, 1.0f, -8.0f}), 0.001f)
        << "a collected sun waits on its spot";
    t.world().time().SetTimeScale(1.0f);
    t.Step();
    EXPECT_GT(Distance(lying.transform().position(), {0.0f, 1.0f, -8.0f}), 0.04f);
}

}  // namespace
