/*
 * Checks when a standing monster strikes and what each strike puts into the world. The monster
 * walks until a plant of its row is in reach, then stands in Idle, and checkHit is true while a
 * strike runs. The tests step whole frames, note the frames on which checkHit rises and compare
 * them with the frames of the traced strike events. The delay timer links the cases: it is reset
 * when a strike ends, grows while the monster stands and keeps its value while it walks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/data/Assets.h"
#include "game/monsters/MonterAttack.h"
#include "monster_fixture.h"

namespace monster_strike_test {

using game::MonterAttack;
using game::MonterBase;
using game::MonterState;
using monster_testing::kAttackSeconds;
using monster_testing::kReach;
using monster_testing::kStep;
using monster_testing::MonsterTest;
using monster_testing::Record;

// Turns seconds into frames of 1/8 s, for example 0.75 s into 6. Rounding keeps a float product
// that lands just under a whole number from losing a frame.
int StepsIn(double seconds) {
    return static_cast<int>(std::lround(seconds / kStep));
}

class MonterStrikeTest : public MonsterTest {
  protected:
    // Steps the frames, noting each frame on which a strike began.
    std::vector<int64_t> StepNotingStrikes(const MonterBase& monster, int frames) {
        std::vector<int64_t> starts;
        // Starting from the current value means that a strike already running on entry is not
        // counted as a new one.
        bool before = monster.checkHit;
        for (int i = 0; i < frames; ++i) {
            Step();
            if (monster.checkHit && !before) {
                starts.push_back(Frame());
            }
            // Remembering the last value turns the flag into an edge, so a strike lasting several
            // frames is noted once.
            before = monster.checkHit;
        }
        return starts;
    }
    std::vector<MonterAttack*> Strikes() {
        std::vector<MonterAttack*> all;
        for (engine::GameObject* root : world().roots()) {
            for (MonterAttack* a : root->GetComponentsInChildren<MonterAttack>(true)) {
                all.push_back(a);
            }
        }
        return all;
    }
};

// hitTimePecent is a share of the attack animation from 0 to 1, not a percentage: 0.5 of 0.75 s
// puts the hit at 0.375 s.
struct RhythmCase {
    const char* name;
    float delayAttack;
    float hitTimePecent;
};
void PrintTo(const RhythmCase& c, std::ostream* os) {
    *os << c.name;
}

class MonterRhythmTest : public MonterStrikeTest,
                         public ::testing::WithParamInterface<RhythmCase> {};

// The plant's box covers x 4.6 to 5.4 and the reach covers 5 to 6, so a monster of speed 0 has its
// target from the start and the walk adds no frames to the rhythm.
TEST_P(MonterRhythmTest, StrikesWhenTheStandingTimeStrictlyExceedsTheDelay) {
    const RhythmCase& c = GetParam();
    auto walker = Load<engine::Template>("templates/Walker.json");
    // Set on the loaded template before SpawnMonster copies it, since the copy's timeHitEffect is
    // expected to follow from this share.
    walker->root->GetComponent<MonterBase>()->hitTimePecent = c.hitTimePecent;
    AddPlant(2, {6.0f - kReach, 0, 0});
    engine::GameObject& monster = SpawnMonster(2, {6, 0, 0}, Record(0.0f, c.delayAttack));
    const auto& behaviour = *monster.GetComponent<MonterBase>();
    EXPECT_FLOAT_EQ(behaviour.timeHitEffect, kAttackSeconds * c.hitTimePecent);

    const std::vector<int64_t> starts = StepNotingStrikes(behaviour, 80);
    ASSERT_GE(starts.size(), 3u);
    ASSERT_EQ(Events("monster_state").size(), 2u) << "it stays Idle between strikes";
    EXPECT_EQ(starts[0], Events("monster_state")[1]["frame"].get<int64_t>())
        << "the first strike comes on the frame it stops";

    // After the attack animation the timer starts from 0 and must pass the delay: on the frame
    // where it equals it, nothing happens yet.
    const int gap = StepsIn(kAttackSeconds) + StepsIn(c.delayAttack) + 1;
    // With a delay of 0.5 s the gap is 6 frames of animation, 4 of waiting and 1 to get past the
    // delay, 11 in all; delays of 1 s and 0.25 s give 15 and 9.
    for (size_t k = 1; k < starts.size(); ++k) {
        EXPECT_EQ(starts[k] - starts[k - 1], gap) << "strike " << k;
    }

    // Each strike object appears the animation's share after its strike began (a wait of 0
    // still ends on the next frame).
    const std::vector<int64_t> made = FramesOf("strike");
    // The last strike may begin too close to the end of the 80 frames for its object to appear, so
    // one fewer is accepted and the loop below leaves that strike out.
    ASSERT_GE(made.size(), starts.size() - 1);
    // The three cases give 3, 6 and 1 frames; the last would be 0 without the lower bound.
    const int offset = std::max(1, StepsIn(kAttackSeconds * c.hitTimePecent));
    for (size_t k = 0; k + 1 < starts.size(); ++k) {
        EXPECT_EQ(made[k] - starts[k], offset) << "strike object " << k;
    }
    EXPECT_EQ(Strikes().size(), made.size()) << "one object per strike";
}

INSTANTIATE_TEST_SUITE_P(MonterRhythm, MonterRhythmTest,
                         ::testing::Values(RhythmCase{"halfSecondDelayMidAnimation", 0.5f, 0.5f},
                                           RhythmCase{"oneSecondDelayAtTheEnd", 1.0f, 1.0f},
                                           RhythmCase{"quarterDelayAtTheStart", 0.25f, 0.0f}),
                         [](const ::testing::TestParamInfo<RhythmCase>& info) {
                             return info.param.name;
                         });

// The damage is raised from the record's 7 to 21 before the strike, which shows that the strike
// object gets the monster's value at that time and not the one it was spawned with.
TEST_F(MonterStrikeTest, StrikeObjectCarriesRowAndCurrentDamageAtTheHitPoint) {
    AddPlant(3, {6.0f - kReach, 0, 0});
    engine::GameObject& monster = SpawnMonster(3, {6, 0, 0}, Record(0.0f, 0.5f, 100, 7));
    auto& behaviour = *monster.GetComponent<MonterBase>();
    behaviour.SetDamage(21);
    StepUntilState(behaviour, MonterState::Idle);
    ASSERT_TRUE(behaviour.checkHit);
    // Stops one frame short of the hit time, so that the single Step below separates "not yet"
    // from "now".
    Step(StepsIn(behaviour.timeHitEffect) - 1);
    EXPECT_TRUE(Strikes().empty()) << "not before the hit time";
    Step();
    const std::vector<MonterAttack*> strikes = Strikes();
    ASSERT_EQ(strikes.size(), 1u);
    const MonterAttack& strike = *strikes[0];
    EXPECT_EQ(strike.row, 3) << "delivered by SetRowOder";
    EXPECT_EQ(strike.damage, 21) << "the current damage, over the template's own";
    const engine::Vec3 at = strike.transform().position();
    EXPECT_FLOAT_EQ(at.x, 6.0f - 0.75f);
    EXPECT_FLOAT_EQ(at.y, 0.5f);
    EXPECT_FALSE(t.log.Contains("has no receiver"));
    ASSERT_EQ(Events("strike").size(), 1u);
    EXPECT_EQ(Events("strike")[0]["row"], 3);
    EXPECT_EQ(Events("strike")[0]["damage"], 21);
}

// The message with the row finds nobody to take it on this template. That must end in a log line
// only: the object is still created at the hit point, x = 5.25.
TEST_F(MonterStrikeTest, StrikeTemplateWithoutReceiverIsLoggedAndStillPlaced) {
    AddPlant(2, {6.0f - kReach, 0, 0});
    engine::GameObject& monster = SpawnMonster(2, {6, 0, 0}, Record(0.0f));
    auto& behaviour = *monster.GetComponent<MonterBase>();
    behaviour.HitPrefab = Load<engine::Template>("templates/MuteStrike.json");
    StepUntilState(behaviour, MonterState::Idle);
    Step(StepsIn(behaviour.timeHitEffect));
    EXPECT_TRUE(t.log.Contains("SendMessage SetRowOder has no receiver")) << "require-receiver";
    const auto strikes = Events("strike");
    ASSERT_EQ(strikes.size(), 1u);
    engine::GameObject* placed = nullptr;
    for (engine::GameObject* root : world().roots()) {
        if (root->name().find("MuteStrike") != std::string::npos) {
            placed = root;
        }
    }
    ASSERT_NE(placed, nullptr);
    EXPECT_FLOAT_EQ(placed->transform().position().x, 6.0f - 0.75f);
}

// Plant A stands in reach from the start; plant B further left.
class MonterTwoPlantsTest : public MonterStrikeTest {
  protected:
    // Plant A's right edge is at 4.1 and the monster's reach ends at 4, so it stops there first.
    // Plant B's right edge is at 1.4, which stops the root near 2.4 once A is gone.
    void SetUp() override {
        plantA = &AddPlant(2, {3.7f, 0, 0});
        AddPlant(2, {1.0f, 0, 0});
        monster = &SpawnMonster(2, {5, 0, 0}, Record(2.0f, 1.0f));
        behaviour = monster->GetComponent<MonterBase>();
        StepUntilState(*behaviour, MonterState::Idle);
        ASSERT_TRUE(behaviour->checkHit);
    }
    struct AtB {
        int64_t stoppedAt = 0;
        float timerAtStop = 0.0f;
        std::vector<int64_t> strikes;  // frames on which strikes began after stopping
    };
    // Waits for Walk before Idle, so that an Idle left over from plant A is not taken for the
    // arrival at B. The timer is copied before more frames are stepped, because standing changes
    // it. The check inside is an EXPECT since a fatal ASSERT needs a function that returns void.
    AtB StandAtB() {
        AtB at;
        StepUntilState(*behaviour, MonterState::Walk);
        StepUntilState(*behaviour, MonterState::Idle);
        at.stoppedAt = Frame();
        at.timerAtStop = behaviour->timer;
        EXPECT_LT(monster->transform().position().x, 1.4f + kReach + 0.01f) << "stopped at B";
        at.strikes = StepNotingStrikes(*behaviour, 30);
        return at;
    }

    engine::GameObject* plantA = nullptr;
    engine::GameObject* monster = nullptr;
    MonterBase* behaviour = nullptr;
};

TEST_F(MonterTwoPlantsTest, PlantGoneDuringTheStrikeMakesItWaitTheFullDelayAtTheNext) {
    world().Destroy(*plantA);
    Step();
    ASSERT_TRUE(behaviour->checkHit) << "the strike runs on";
    StepUntilState(*behaviour, MonterState::Walk);
    EXPECT_FALSE(behaviour->checkHit);
    EXPECT_FLOAT_EQ(behaviour->timer, 0.0f) << "reset by the end of the strike";
    const AtB at = StandAtB();
    EXPECT_FALSE(behaviour->checkHit) << "no strike on arrival";
    ASSERT_FALSE(at.strikes.empty());
    // The timer reads 1/8 s on the stopping frame and passes the delay of 1 s eight frames later.
    EXPECT_FLOAT_EQ(at.timerAtStop, static_cast<float>(kStep));
    // Seven frames after the stop the timer is exactly 1 s, which does not yet exceed the delay;
    // the eighth brings it to 1.125 s.
    EXPECT_EQ(at.strikes[0] - at.stoppedAt, StepsIn(1.0));
}

// The opposite of the case above: no strike is running when the plant goes, so nothing resets the
// timer and the waiting time carries over to plant B.
TEST_F(MonterTwoPlantsTest, PlantGoneWhileWaitingKeepsTheTimeAlreadyWaited) {
    while (behaviour->checkHit) {
        Step();
    }
    Step(2);  // waited 2/8 s since the strike ended
    world().Destroy(*plantA);
    Step();  // gone at the end of this frame, waited 3/8 s
    Step();  // 4/8 s, then nothing in reach
    ASSERT_EQ(behaviour->state, MonterState::Walk) << "walks on the frame after the plant died";
    EXPECT_FLOAT_EQ(behaviour->timer, 0.5f);
    const AtB at = StandAtB();
    EXPECT_FLOAT_EQ(at.timerAtStop, 0.5f + static_cast<float>(kStep))
        << "walking does not add to the timer; standing at B does";
    ASSERT_FALSE(at.strikes.empty());
    // With 0.5 s kept, the timer passes the delay of 1 s four frames after stopping.
    EXPECT_EQ(at.strikes[0] - at.stoppedAt, 4);
}

}  // namespace monster_strike_test
