/*
 * Runs a sun-producing plant through start-up, reload and production, and checks the frame on
 * which each stage falls. Tests plant it themselves, which stores the activation frame, then step
 * until the wanted plant_attack event appears and measure from there to the sun_made events and to
 * the end of the animation. With a reload of 5 s, the first production starts 16 + 40 = 56 frames
 * after activation and the next 10 + 40 = 50 frames later. Death, rebirth, removal and the sun's
 * own rise are checked against the same frame counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/pickups/Sun.h"
#include "game/plants/SunShine.h"
#include "plant_fixture.h"

namespace sun_shine_test {

using game::HealPlants;
using game::SunShine;
using plant_testing::kAttackSeconds;
using plant_testing::PlantTest;
using plant_testing::Record;
using plant_testing::RowY;
using State = game::BasePlant::State;

// Frames of 1/8 s: the production animation of 1.25 s is 10 frames, the start-up wait of 2 s is
// 16, and the sun comes at 0.6 of the animation, 0.75 s or 6 frames, after a production starts.
constexpr double kStep = 0.125;
// The step of 1/8 is exact in binary but the factor 0.6 is not, so rounding makes sure that 1.25 ×
// 0.6 s comes to 6 frames.
int FramesIn(double seconds) {
    return static_cast<int>(std::lround(seconds / kStep));
}
constexpr int kStartFrames = 16;
constexpr double kSunAfter = kAttackSeconds * 0.6;

constexpr int kRow = 2;
constexpr float kPlantX = 1.0f;

// Has no SetUp that plants, because the reload time goes into the record and must be chosen before
// the plant is activated.
class SunShineTest : public PlantTest {
  protected:
    SunShineTest() : PlantTest(kStep) {}

    engine::GameObject& PlantSunShine(float delay = 5.0f) {
        engine::GameObject& plant =
            Plant("templates/SunShine.json", kRow, kPlantX, Record(100, 20, delay));
        // Planting activates the plant without stepping, so this is still the frame on which its
        // start-up wait begins.
        activatedAt = Frame();
        return plant;
    }
    static SunShine& Maker(engine::GameObject& plant) { return *plant.GetComponent<SunShine>(); }
    static engine::GameObject& Glow(engine::GameObject& plant) {
        return plant.transform().Find("Glow")->gameObject();
    }
    static engine::SkeletonAnimation& Figure(engine::GameObject& plant) {
        return *plant.transform()
                    .Find("Figure")
                    ->gameObject()
                    .GetComponent<engine::SkeletonAnimation>();
    }
    // Steps until the frame of the n-th production (1 is the first), at most `limit` frames.
    void StepToProduction(size_t n, int limit = 200) {
        // Events pile up over the whole test, so n counts from planting and not from the previous
        // call. The limit of 200 frames, 25 s, keeps a plant that never produces from looping
        // forever; the assertion then fails.
        for (int i = 0; i < limit && Events("plant_attack").size() < n; ++i) {
            Step();
        }
        ASSERT_EQ(Events("plant_attack").size(), n);
    }

    int64_t activatedAt = 0;
};

// The cycle with no monster anywhere on the field: it produces all the same.
enum class Buff { None, Attack, Speed };
// The expected interval is written out and not computed from the delay, so the table itself states
// what a speed buff does to each reload time.
struct ProductionCase {
    const char* name;
    float delay;      // the record's reload time
    Buff buff;        // cast right after planting, lasting the whole test
    double interval;  // the reload time in force
    size_t sunsEach;  // suns per production
};

class SunShineProductionTest : public SunShineTest,
                               public ::testing::WithParamInterface<ProductionCase> {};

// Two productions are needed to tell the waits apart: the first follows the start-up wait, the
// second the animation. For a reload of 3 s under the speed buff, that is 16 + 16 = 32 frames and
// then 10 + 16 = 26.
TEST_P(SunShineProductionTest, ProducesAfterTheStartWaitAndEveryAnimationPlusReload) {
    const ProductionCase& c = GetParam();
    engine::GameObject& plant = PlantSunShine(c.delay);
    HealPlants& health = *plant.GetComponent<HealPlants>();
    // Set before the cast, which starts the time running. The longest case takes 56 + 50 + 6 = 112
    // frames, or 14 s, so a buff of 60 s covers it.
    health.timePower = 60.0f;
    health.timeSpeed = 60.0f;
    if (c.buff == Buff::Attack) {
        health.BuffPower();
    } else if (c.buff == Buff::Speed) {
        health.BuffSpeed();
    }
    EXPECT_FLOAT_EQ(Maker(plant).timer, 0.0f) << "unlike a shooter's, the timer starts empty";

    StepToProduction(2);
    const auto starts = FramesOf("plant_attack");
    // 2 s of start-up, then the whole reload time.
    EXPECT_EQ(starts[0] - activatedAt, kStartFrames + FramesIn(c.interval));
    // The reload counts from the end of the production animation.
    EXPECT_EQ(starts[1] - starts[0], FramesIn(kAttackSeconds) + FramesIn(c.interval));

    // The first production's suns are out by now; these 6 frames bring the second's. A third
    // cannot have started, since the animation alone lasts 10.
    Step(FramesIn(kSunAfter));
    const auto suns = Events("sun_made");
    ASSERT_EQ(suns.size(), 2 * c.sunsEach);
    // Suns come in the order they were made: with two per production, indices 0 and 1 belong to
    // the first and 2 and 3 to the second. Only the first of each pair lands exactly on the plant.
    for (size_t production = 0; production < 2; ++production) {
        for (size_t k = 0; k < c.sunsEach; ++k) {
            const auto& sun = suns[production * c.sunsEach + k];
            EXPECT_EQ(sun["frame"].get<int64_t>(), starts[production] + FramesIn(kSunAfter));
            EXPECT_EQ(sun["type"], 1) << "a sun that rises out of a plant";
            EXPECT_EQ(sun["row"], kRow);
            const float x = sun["x"].get<float>();
            const float y = sun["y"].get<float>();
            if (k == 0) {
                EXPECT_FLOAT_EQ(x, kPlantX) << "lands on the plant";
                EXPECT_FLOAT_EQ(y, RowY(kRow));
            } else {
                EXPECT_LE(std::abs(x - kPlantX), 0.5f) << "up to 0.5 to either side";
                EXPECT_FLOAT_EQ(y, RowY(kRow) - 0.3f) << "and 0.3 lower";
            }
        }
    }
    EXPECT_EQ(Roots("Sun").size(), 2 * c.sunsEach);
}

// The speed buff brings 5 s and 3 s alike to 2 s, and 1.2 s to 1 s. The attack buff leaves the
// interval alone and doubles the suns.
INSTANTIATE_TEST_SUITE_P(
    Cases, SunShineProductionTest,
    ::testing::Values(ProductionCase{"FiveSecondInterval", 5.0f, Buff::None, 5.0, 1},
                      ProductionCase{"AttackBuffMakesTwo", 5.0f, Buff::Attack, 5.0, 2},
                      ProductionCase{"SpeedBuffMakesFiveSecondsTwo", 5.0f, Buff::Speed, 2.0, 1},
                      ProductionCase{"SpeedBuffMakesThreeSecondsTwo", 3.0f, Buff::Speed, 2.0, 1},
                      ProductionCase{"SpeedBuffMakesOnePointTwoOne", 1.2f, Buff::Speed, 1.0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The timings are in place as soon as the plant is activated, before any frame is stepped: 0.6 of
// 1.25 s puts the sun at 0.75 s. The state changes on the 16th frame, not the 15th.
TEST_F(SunShineTest, SetUpReadsTheProductionAnimation) {
    engine::GameObject& plant = PlantSunShine();
    const SunShine& maker = Maker(plant);
    EXPECT_FLOAT_EQ(maker.timeAttack, kAttackSeconds);
    EXPECT_FLOAT_EQ(maker.timeBulletPecent, 0.6f);
    EXPECT_FLOAT_EQ(maker.timeBullet, kAttackSeconds * 0.6f);
    EXPECT_EQ(maker.state, State::None);
    Step(kStartFrames - 1);
    EXPECT_EQ(maker.state, State::None) << "still in the start-up wait";
    Step();
    EXPECT_EQ(maker.state, State::Active);
}

TEST_F(SunShineTest, GlowShowsInFrontOfTheFigureWhileItProduces) {
    engine::GameObject& plant = PlantSunShine();
    EXPECT_FALSE(Glow(plant).activeSelf());
    StepToProduction(1);
    EXPECT_TRUE(Glow(plant).activeSelf());
    EXPECT_EQ(Glow(plant).GetComponent<engine::SpriteRenderer>()->sortingOrder,
              Figure(plant).sortingOrder() + 1);
    EXPECT_EQ(Figure(plant).CurrentAnimationName(0), "attack");
    EXPECT_TRUE(Maker(plant).check);

    // Nine frames in, the glow is still on; the tenth ends the animation, clears the flag and
    // leaves the timer at zero for the next reload.
    Step(FramesIn(kAttackSeconds) - 1);
    EXPECT_TRUE(Glow(plant).activeSelf()) << "for the whole animation";
    Step();
    EXPECT_FALSE(Glow(plant).activeSelf());
    EXPECT_FALSE(Maker(plant).check);
    EXPECT_FLOAT_EQ(Maker(plant).timer, 0.0f);
    EXPECT_EQ(Figure(plant).CurrentAnimationName(0), "idle");
}

// Calls the death handler directly, leaving the health component out of it, so the plant is never
// removed and can be brought back later in the test.
TEST_F(SunShineTest, ProductionUnderWayAtDeathStillMakesItsSunAndHidesTheGlow) {
    engine::GameObject& plant = PlantSunShine();
    StepToProduction(1);
    Maker(plant).DeadthState();
    EXPECT_EQ(Maker(plant).state, State::Death);
    EXPECT_FALSE(Figure(plant).gameObject().activeSelf());

    // Ten frames cover both the sun due on frame 6 and the end of the production, which still has
    // to turn off the glow.
    Step(FramesIn(kAttackSeconds));
    EXPECT_EQ(Events("sun_made").size(), 1u);
    EXPECT_FALSE(Glow(plant).activeSelf());

    // Dead, the timer stands still and nothing more is produced.
    Step(FramesIn(20.0));
    EXPECT_EQ(Events("plant_attack").size(), 1u);
    EXPECT_FLOAT_EQ(Maker(plant).timer, 0.0f);

    Maker(plant).RebonState();
    EXPECT_EQ(Maker(plant).state, State::Active);
    EXPECT_TRUE(Figure(plant).gameObject().activeSelf());
    EXPECT_EQ(Figure(plant).CurrentAnimationName(0), "idle");
    const int64_t reborn = Frame();
    StepToProduction(2);
    // A full reload of 40 frames and no more: rebirth does not repeat the 16 frames of start-up.
    EXPECT_EQ(FramesOf("plant_attack")[1] - reborn, FramesIn(5.0));
}

// Unlike death, destroying the object drops the pending sun. The ten frames stepped run past frame
// 6, when it would have come.
TEST_F(SunShineTest, RemovedBeforeTheSunComesMakesNone) {
    engine::GameObject& plant = PlantSunShine();
    StepToProduction(1);
    world().Destroy(plant);
    Step(FramesIn(kAttackSeconds));
    EXPECT_TRUE(Events("sun_made").empty());
}

TEST_F(SunShineTest, ItsSunRisesOutOfThePlantAndComesToRestThere) {
    PlantSunShine();
    StepToProduction(1);
    Step(FramesIn(kSunAfter));
    const auto suns = Roots("Sun");
    ASSERT_EQ(suns.size(), 1u);
    // Read on the frame the sun is made, before it rises or falls any further. For row 2 the
    // ground is at -4, so it starts at -2.3.
    const engine::Vec3 made = suns[0]->transform().position();
    EXPECT_FLOAT_EQ(made.x, kPlantX);
    EXPECT_NEAR(made.y, RowY(kRow) + 1.7f, 1e-4f) << "it starts 1.7 above the plant";
    // 1.7 at a speed of 1.
    Step(FramesIn(1.75));
    // 14 frames are the first whole number past 1.7 s, as 13 give only 1.625. The extra 0.05 s
    // must not carry the sun below its resting height.
    const game::Sun& sun = *suns[0]->GetComponent<game::Sun>();
    EXPECT_EQ(sun.state, game::PieceState::Lying) << "lying, to be collected";
    EXPECT_NEAR(suns[0]->transform().position().y, RowY(kRow), 1e-4f);
}

}  // namespace sun_shine_test
