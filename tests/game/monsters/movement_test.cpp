/*
 * Checks how Movement carries an object each frame, when it destroys one and how its speed setters
 * depend on each other. The Enemy style moves in a straight line, while the Bullet style also
 * loses vertical velocity to gravity and is destroyed below its floor, minY. The tests set the
 * fields, step the world and compare the position with a path worked out in the test itself.
 * Gravity is authored as a loss per 1/60 s, so the expected paths multiply it by 60 to get a pull
 * per second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "monster_fixture.h"

namespace movement_test {

using game::Movement;
using monster_testing::kStep;
using monster_testing::MonsterTest;

constexpr int kFrames = 4;
constexpr float kGravity = 0.05f;

struct StyleCase {
    const char* name;
    Movement::Style style;
    bool isMove;
    float timeScale;
};
void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << c.name;
}

class MovementStyleTest : public MonsterTest, public ::testing::WithParamInterface<StyleCase> {};

// Gravity is set in every case, so the Enemy cases also prove that this style ignores it. A
// stopped bullet keeps its velocity as well as its place, and a time scale of 0 makes dt 0, which
// freezes both styles.
TEST_P(MovementStyleTest, MovesByVelocityTimesSpeedAndBendsByGravityPerSecond) {
    const StyleCase& c = GetParam();
    engine::GameObject& mover = world().CreateObject("Mover");
    mover.transform().SetPosition({3.0f, 2.0f, 0.0f});
    auto* movement = mover.AddComponent<Movement>();
    movement->style = c.style;
    movement->velocity = {-1.0f, 0.5f};
    movement->gravity = kGravity;
    movement->speed = 2.0f;
    movement->isMove = c.isMove;
    // Far below the path, so that a falling bullet is not destroyed before its position is read.
    movement->minY = -100.0f;
    world().time().SetTimeScale(c.timeScale);
    Step(kFrames);

    const bool bullet = c.style == Movement::Style::Bullet;
    const float dt = static_cast<float>(kStep) * c.timeScale;
    float x = 3.0f;
    float y = 2.0f;
    float vy = 0.5f;
    // The pull is the authored loss per 1/60 s, applied per second of game time.
    const float pull = bullet ? kGravity * 60.0f : 0.0f;
    for (int k = 0; k < kFrames && c.isMove; ++k) {
        x += -1.0f * 2.0f * dt;
        // Uses the velocity from the start of the frame, so it has to come before vy is lowered.
        // For a bullet at full time the first frame gives (0.0625 - 0.0234) * 2, a rise of about
        // 0.078, and vy then drops from 0.5 to 0.125. Speed scales the distance but not the loss
        // of velocity.
        y += (vy * dt - 0.5f * pull * dt * dt) * 2.0f;
        vy -= pull * dt;
    }
    EXPECT_FLOAT_EQ(mover.transform().position().x, x);
    EXPECT_FLOAT_EQ(mover.transform().position().y, y);
    EXPECT_FLOAT_EQ(movement->velocity.y, vy);
    EXPECT_FLOAT_EQ(movement->velocity.x, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    MovementStyles, MovementStyleTest,
    ::testing::Values(StyleCase{"enemyMoving", Movement::Style::Enemy, true, 1.0f},
                      StyleCase{"enemyStopped", Movement::Style::Enemy, false, 1.0f},
                      StyleCase{"enemyPausedIsFrozen", Movement::Style::Enemy, true, 0.0f},
                      StyleCase{"enemyHalfTime", Movement::Style::Enemy, true, 0.5f},
                      StyleCase{"bulletMoving", Movement::Style::Bullet, true, 1.0f},
                      StyleCase{"bulletStopped", Movement::Style::Bullet, false, 1.0f},
                      StyleCase{"bulletPausedIsFrozen", Movement::Style::Bullet, true, 0.0f},
                      StyleCase{"bulletHalfTime", Movement::Style::Bullet, true, 0.5f}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return info.param.name; });

using MovementTest = MonsterTest;

// Velocity is taken in the object's own axes: after a quarter turn, 8 frames of 1/8 s at one unit
// a second lead to (0, 1) instead of (1, 0). The tolerance allows for the rounding in the
// rotation.
TEST_F(MovementTest, MovesAlongItsOwnAxes) {
    engine::GameObject& mover = world().CreateObject("Turned");
    mover.transform().SetRotation(90.0f);
    auto* movement = mover.AddComponent<Movement>();
    movement->velocity = {1.0f, 0.0f};
    movement->speed = 1.0f;
    movement->isMove = true;
    Step(8);
    EXPECT_NEAR(mover.transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(mover.transform().position().y, 1.0f, 1e-5f) << "its x axis points up";
}

struct FloorCase {
    const char* name;
    Movement::Style style;
    bool isMove;
    float y;
    bool destroyed;
};
void PrintTo(const FloorCase& c, std::ostream* os) {
    *os << c.name;
}

class MovementFloorTest : public MonsterTest, public ::testing::WithParamInterface<FloorCase> {};

// With no velocity and no gravity the object stays exactly at the case's height, so only the
// comparison with the floor at 1 decides. Being on the floor is not below it, a stopped bullet is
// still checked, and an Enemy has no floor.
TEST_P(MovementFloorTest, BulletBelowItsFloorIsDestroyed) {
    const FloorCase& c = GetParam();
    engine::GameObject& fireball = world().CreateObject("Fireball");
    fireball.transform().SetPosition({0.0f, c.y, 0.0f});
    auto* movement = fireball.AddComponent<Movement>();
    movement->style = c.style;
    movement->isMove = c.isMove;
    movement->velocity = {0.0f, 0.0f};
    movement->gravity = 0.0f;
    movement->SetMinY(1.0f);
    // The handle turns empty when the object is destroyed, which a plain reference could not show.
    engine::Ref<engine::GameObject> handle(&fireball);
    Step();
    EXPECT_EQ(!handle, c.destroyed);
}

INSTANTIATE_TEST_SUITE_P(
    MovementFloor, MovementFloorTest,
    ::testing::Values(FloorCase{"movingBelow", Movement::Style::Bullet, true, 0.9f, true},
                      FloorCase{"stoppedBelow", Movement::Style::Bullet, false, 0.9f, true},
                      FloorCase{"onTheFloor", Movement::Style::Bullet, true, 1.0f, false},
                      FloorCase{"enemyBelow", Movement::Style::Enemy, true, 0.9f, false}),
    [](const ::testing::TestParamInfo<FloorCase>& info) { return info.param.name; });

// The pull is 0.1 * 60 = 6 a second against an upward velocity of 1, so the first frame lifts the
// fireball to about 2.16 and it falls from the second on.
TEST_F(MovementTest, FallingFireballEndsBelowTheFloor) {
    engine::GameObject& fireball = world().CreateObject("Fireball");
    fireball.transform().SetPosition({0.0f, 2.0f, 0.0f});
    auto* movement = fireball.AddComponent<Movement>();
    movement->style = Movement::Style::Bullet;
    movement->velocity = {-1.0f, 1.0f};
    movement->gravity = 0.1f;
    movement->SetBasicSpeed(2.0f);
    movement->SetIsMove(true);
    movement->SetMinY(0.0f);
    engine::Ref<engine::GameObject> handle(&fireball);
    float highest = 2.0f;
    int frames = 0;
    // The handle is tested before each read of the position, since the object is gone after the
    // step that destroys it. The frame limit ends the loop if that never happens.
    while (handle && frames < 200) {
        highest = std::max(highest, fireball.transform().position().y);
        Step();
        ++frames;
    }
    EXPECT_FALSE(handle);
    EXPECT_GT(highest, 2.0f) << "rises first";
}

// A fireball thrown the same way at three frame rates draws the same arc, the one its
// authored gravity drew at 60 frames a second when it was taken off once per frame.
class MovementArcTest : public MonsterTest, public ::testing::WithParamInterface<int> {};

TEST_P(MovementArcTest, TheArcIsTheSameAtEveryFrameRate) {
    const int fps = GetParam();
    world().time().SetFixedStep(1.0 / fps);
    engine::GameObject& fireball = world().CreateObject("Fireball");
    fireball.transform().SetPosition({5.0f, 1.0f, 0.0f});
    auto* movement = fireball.AddComponent<Movement>();
    movement->style = Movement::Style::Bullet;
    movement->velocity = {-2.0f, 1.5f};
    movement->gravity = 0.02f;
    movement->speed = 1.5f;
    movement->isMove = true;
    movement->minY = -100.0f;
    for (const float seconds : {0.5f, 1.0f, 2.0f}) {
        // The same fireball flies on from one mark to the next. The small margin keeps a sum of
        // steps such as 1/30, which falls slightly short of the mark, from costing an extra frame.
        while (world().time().time() < seconds - 1e-6) {
            Step();
        }
        // Today's arc: 60 frames a second, 0.02 off the vertical velocity each frame.
        float y60 = 1.0f;
        float vy60 = 1.5f;
        // Starts again from the launch for each mark; the added 0.5 rounds the frame count, giving
        // 30, 60 and 120.
        for (int k = 0; k < static_cast<int>(seconds * 60.0f + 0.5f); ++k) {
            // The height is advanced before the velocity is lowered, so this arc stays slightly
            // above the smooth one: 2.365 against 2.35 after 1 s.
            y60 += vy60 * 1.5f / 60.0f;
            vy60 -= 0.02f;
        }
        const engine::Vec3 at = fireball.transform().position();
        EXPECT_NEAR(at.x, 5.0f - 2.0f * 1.5f * seconds, 1e-4) << fps << " fps at " << seconds;
        // Within the half frame by which a per-frame step led the smooth pull.
        EXPECT_NEAR(at.y, y60, 0.5f * 0.02f * 1.5f * seconds * 60.0f / 60.0f + 1e-3)
            << fps << " fps at " << seconds;
        // The closed form of the same throw, with a far tighter tolerance than the stepped arc:
        // 1.9 at 0.5 s, 2.35 at 1 s and 1.9 again at 2 s.
        const float exact =
            1.0f + 1.5f * (1.5f * seconds - 0.5f * 0.02f * 60.0f * seconds * seconds);
        EXPECT_NEAR(at.y, exact, 1e-4) << fps << " fps at " << seconds;
        // Speed does not enter here: after 2 s the stored velocity is 1.5 - 2.4 = -0.9 at each of
        // the frame rates.
        EXPECT_NEAR(movement->velocity.y, 1.5f - 0.02f * 60.0f * seconds, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MovementArcTest, ::testing::Values(30, 60, 120),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "fps";
                         });

struct SetterCase {
    const char* name;
    bool isMove;
    float speedAfter;
};
void PrintTo(const SetterCase& c, std::ostream* os) {
    *os << c.name;
}

class MovementSetterTest : public MonsterTest, public ::testing::WithParamInterface<SetterCase> {};

// Works on a Movement without an object or a world, as the setters are checked through its own
// getters. SetBasicSpeed also sets the current speed; SetIsMove then replaces the 4 with the basic
// 1.5 or with 0, and the basic speed survives a stop so that a later start can restore it.
TEST_P(MovementSetterTest, IsMoveRestoresOrZeroesTheSpeed) {
    Movement movement;
    movement.SetBasicSpeed(1.5f);
    EXPECT_FLOAT_EQ(movement.Speed(), 1.5f);
    movement.SetSpeed(4.0f);
    movement.SetIsMove(GetParam().isMove);
    EXPECT_EQ(movement.IsMove(), GetParam().isMove);
    EXPECT_FLOAT_EQ(movement.Speed(), GetParam().speedAfter) << "any other speed is discarded";
    EXPECT_FLOAT_EQ(movement.BasicSpeed(), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(MovementSetters, MovementSetterTest,
                         ::testing::Values(SetterCase{"start", true, 1.5f},
                                           SetterCase{"stop", false, 0.0f}),
                         [](const ::testing::TestParamInfo<SetterCase>& info) {
                             return info.param.name;
                         });

}  // namespace movement_test
