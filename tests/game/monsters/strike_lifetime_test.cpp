#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "strike_fixture.h"

namespace strike_lifetime_test {

using strike_testing::kFullHealth;
using strike_testing::kStep;
using strike_testing::StrikeTest;

struct LifeCase {
    const char* name;
    bool autoDestroy;
    float time;
    int framesAlive;  // frames stepped with the strike still there; -1: it stays
};
void PrintTo(const LifeCase& c, std::ostream* os) {
    *os << c.name;
}

class StrikeLifetimeTest : public StrikeTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(StrikeLifetimeTest, LivesItsTimeFromItsFirstFrameWhenAutomatic) {
    const LifeCase& c = GetParam();
    game::MonterAttack& shape = StrikeTemplate();
    shape.autoDestroy = c.autoDestroy;
    shape.time = c.time;
    engine::GameObject& plant = AddPlant(1, {0, 0, 0});
    MakeStrike(1, {0, 0, 0}, 5);

    if (c.framesAlive < 0) {
        Step(static_cast<int>(std::lround(10.0 / kStep)));
        EXPECT_EQ(Strikes().size(), 1u);
    } else {
        Step(c.framesAlive);
        EXPECT_EQ(Strikes().size(), 1u);
        Step();
        EXPECT_TRUE(Strikes().empty());
    }
    EXPECT_EQ(Health(plant), kFullHealth - 5) << "it hurts what it touches while it lives";
}

// The first frame starts the clock; the strike goes at the end of the frame that reaches its
// time (a life of 0 ends with its first frame, after its contacts).
INSTANTIATE_TEST_SUITE_P(
    StrikeLifetime, StrikeLifetimeTest,
    ::testing::Values(LifeCase{"halfSecond", true, 0.5f, 4}, LifeCase{"oneSecond", true, 1.0f, 8},
                      LifeCase{"noTime", true, 0.0f, 0}, LifeCase{"notAutomatic", false, 0.5f, -1}),
    [](const ::testing::TestParamInfo<LifeCase>& info) { return info.param.name; });

}  // namespace strike_lifetime_test
