#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "monster_fixture.h"

namespace monster_walk_test {

using game::MonterBase;
using game::MonterState;
using game::Movement;
using monster_testing::kReach;
using monster_testing::kStep;
using monster_testing::MonsterTest;
using monster_testing::Record;

using MonterWalkTest = MonsterTest;

TEST_F(MonterWalkTest, WalkStartsATenthOfASecondAfterSetWalkWithTheRootUntouchable) {
    engine::GameObject& monster = SpawnMonster(2, {6, 0, 0}, Record(2.0f, 0.5f));
    auto& behaviour = *monster.GetComponent<MonterBase>();
    auto& movement = *monster.GetComponent<Movement>();
    auto& box = *monster.GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(behaviour.state, MonterState::None);

    // In frames of 1/20 s the walk starts on the second frame.
    world().time().SetFixedStep(0.05);
    Step();
    EXPECT_FALSE(box.enabled()) << "off before the first frame";
    EXPECT_EQ(behaviour.state, MonterState::None);
    EXPECT_FLOAT_EQ(monster.transform().position().x, 6.0f) << "not moving yet";
    Step();
    EXPECT_TRUE(box.enabled());
    EXPECT_EQ(behaviour.state, MonterState::Walk);
    EXPECT_TRUE(movement.isMove);
    EXPECT_FLOAT_EQ(movement.speed, 2.0f);
    EXPECT_FLOAT_EQ(behaviour.timer, 0.5f) << "preset to timeLoad: the first strike comes at once";
    EXPECT_EQ(behaviour.anim->CurrentAnimationName(0), "walk");
    EXPECT_EQ(States(), std::vector<std::string>({"Walk"}));
    EXPECT_EQ(Events("monster_state")[0]["from"], "None");
    EXPECT_EQ(Events("monster_state")[0]["name"], "Walker");

    Step(4);
    EXPECT_FLOAT_EQ(monster.transform().position().x, 6.0f - 4 * 0.05f * 2.0f)
        << "moves left at the record's speed";
}

struct ReachCase {
    const char* name;
    int plantRow;
    float aheadOfRayEnd;  // the plant's right edge, measured left of the reach's far end
    const char* tag;
    bool stops;
};
void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

class MonterReachTest : public MonsterTest, public ::testing::WithParamInterface<ReachCase> {};

// A monster that stands still (speed 0) in row 2 at x = 6: its reach covers x 5 to 6.
TEST_P(MonterReachTest, StopsOnlyForAPlantOfItsOwnRowWithinReach) {
    const ReachCase& c = GetParam();
    const float rayEnd = 6.0f - kReach;
    AddPlant(c.plantRow, {rayEnd - c.aheadOfRayEnd - 0.4f, 0, 0}, c.tag);
    engine::GameObject& monster = SpawnMonster(2, {6, 0, 0}, Record(0.0f));
    auto& behaviour = *monster.GetComponent<MonterBase>();
    Step(10);
    EXPECT_EQ(behaviour.state, c.stops ? MonterState::Idle : MonterState::Walk);
    EXPECT_EQ(monster.GetComponent<Movement>()->isMove, !c.stops);
}

INSTANTIATE_TEST_SUITE_P(
    MonterReach, MonterReachTest,
    ::testing::Values(ReachCase{"ownRowInside", 2, -0.5f, "Plants", true},
                      ReachCase{"ownRowTouchingTheEnd", 2, -0.01f, "Plants", true},
                      ReachCase{"ownRowJustBeyond", 2, 0.05f, "Plants", false},
                      ReachCase{"otherRowOnTheLine", 1, -0.5f, "Plants", false},
                      ReachCase{"rowBelowOnTheLine", 3, -0.5f, "Plants", false},
                      ReachCase{"plantsLayerWithoutTheTag", 2, -0.5f, "Untagged", false}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

TEST_F(MonterWalkTest, StopsWhereItsReachFirstTouchesAPlantOfItsRow) {
    // A plant of another row stands first on the line; it never stops the monster.
    AddPlant(1, {4.5f, 0, 0});
    AddPlant(2, {2.0f, 0, 0});
    engine::GameObject& monster = SpawnMonster(2, {8, 0, 0}, Record(2.0f, 0.5f));
    auto& behaviour = *monster.GetComponent<MonterBase>();
    StepUntilState(behaviour, MonterState::Idle);

    // The reach's end meets the plant's right edge (2.4) when the root is at 3.4; the monster
    // moves 0.25 a frame and notices on the frame after its reach crossed the edge.
    const float x = monster.transform().position().x;
    EXPECT_LE(x, 2.4f + kReach);
    EXPECT_GT(x, 2.4f + kReach - 2.0f * static_cast<float>(kStep));
    EXPECT_FLOAT_EQ(monster.transform().position().y, 0.0f);
    auto& movement = *monster.GetComponent<Movement>();
    EXPECT_FALSE(movement.isMove);
    EXPECT_FLOAT_EQ(movement.speed, 0.0f);
    EXPECT_FLOAT_EQ(movement.basicSpeed, 2.0f);
    EXPECT_TRUE(behaviour.checkHit) << "the first strike at the first plant comes at once";
    EXPECT_EQ(States(), std::vector<std::string>({"Walk", "Idle"}));

    Step(40);
    EXPECT_FLOAT_EQ(monster.transform().position().x, x) << "stands while the plant stays";
}

TEST_F(MonterWalkTest, WalksOnWhenNoPlantIsLeft) {
    engine::GameObject& plant = AddPlant(2, {5.0f - kReach - 0.3f, 0, 0});
    engine::GameObject& monster = SpawnMonster(2, {5, 0, 0}, Record(2.0f, 0.5f));
    auto& behaviour = *monster.GetComponent<MonterBase>();
    StepUntilState(behaviour, MonterState::Idle);
    // Let the first strike end; the monster then waits for the next one.
    Step(8);
    ASSERT_FALSE(behaviour.checkHit);
    EXPECT_EQ(behaviour.anim->CurrentAnimationName(0), "idle") << "back to idle after a strike";

    // The plant dies during a frame and is gone at its end.
    world().Destroy(plant);
    Step();
    const float at = monster.transform().position().x;
    Step();
    EXPECT_EQ(behaviour.state, MonterState::Walk) << "on the next frame";
    EXPECT_EQ(behaviour.anim->CurrentAnimationName(0), "walk");
    auto& movement = *monster.GetComponent<Movement>();
    EXPECT_TRUE(movement.isMove);
    EXPECT_FLOAT_EQ(movement.speed, 2.0f);
    Step(4);
    EXPECT_LT(monster.transform().position().x, at);
    EXPECT_EQ(States(), std::vector<std::string>({"Walk", "Idle", "Walk"}));
}

}  // namespace monster_walk_test
