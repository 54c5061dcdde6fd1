/*
 * Follows monsters from a lethal hit to their removal, counted in frames of 1/8 s. TakenDamage
 * switches the state, animation, speed and collider at once; the removal report comes 2 s later,
 * and the battle then lowers its counter and drops the monster. The tests kill at three moments,
 * while walking, during a strike and before the first step, and use the trace to show that each
 * event happens once and that no other state follows Dead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "monster_fixture.h"

namespace monster_death_test {

using game::MonterBase;
using game::MonterHealth;
using game::MonterState;
using game::Movement;
using monster_testing::kReach;
using monster_testing::MonsterTest;
using monster_testing::Record;

// Adds a wait for the removal report to the monster fixture.
class MonterDeathTest : public MonsterTest {
  protected:
    // Steps until the report (at most limit frames); returns the frames stepped.
    int StepUntilReported(int limit = 64) {
        // Gives 0 if the report is already in the trace. If it never comes, the loop ends at the
        // limit, by default 64 frames or 8 s, and the caller's checks fail instead of hanging.
        int frames = 0;
        while (frames < limit && Events("monster_removed").empty()) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(MonterDeathTest, DiesOnceAndIsRemovedTwoSecondsLaterWhateverItsAnimation) {
    game::SoundManager& sound = AddSoundPlayer();
    game::GameManager& battle = AddBattle(5);
    engine::GameObject& monster = SpawnMonster(2, {6, 0, 0}, Record(2.0f, 0.5f, 100));
    battle.montersList.emplace_back(&monster);
    // The battle destroys the monster during this test, after which the plain references dangle;
    // this handle turns false instead and can still be tested.
    engine::Ref<engine::GameObject> handle(&monster);
    auto& behaviour = *monster.GetComponent<MonterBase>();
    auto& movement = *monster.GetComponent<Movement>();
    Step(4);
    ASSERT_EQ(behaviour.state, MonterState::Walk);

    // Damage equal to the remaining health kills: 100 of 100 leaves 0.
    monster.GetComponent<MonterHealth>()->TakenDamage(100.0f);
    EXPECT_EQ(behaviour.state, MonterState::Dead);
    EXPECT_EQ(behaviour.anim->CurrentAnimationName(0), "dead");
    EXPECT_FLOAT_EQ(movement.speed, 0.0f);
    EXPECT_TRUE(movement.isMove) << "only the speed is cleared";
    EXPECT_FALSE(monster.GetComponent<engine::BoxCollider2D>()->enabled());
    const auto sounds = Events("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "sounds/effect4.wav") << "the monster death sound";
    EXPECT_EQ(sound.listSound.size(), 5u);

    const float x = monster.transform().position().x;
    // Later hits, lethal or not, change nothing.
    monster.GetComponent<MonterHealth>()->TakenDamage(500.0f);
    Step(8);
    monster.GetComponent<MonterHealth>()->TakenDamage(1.0f);
    EXPECT_FLOAT_EQ(monster.transform().position().x, x) << "stands while dying";
    EXPECT_EQ(Events("monster_damage").size(), 1u);

    EXPECT_FLOAT_EQ(behaviour.timeDead, 2.5f) << "the death animation outlasts the 2 s wait";
    // The 8 frames already stepped since the hit count towards the wait: 16 frames / 8 per second
    // = 2 s, where the 2.5 s animation would need 20.
    const int frames = 8 + StepUntilReported();
    EXPECT_EQ(frames, 16) << "2 s in frames of 1/8 s, not the animation's 2.5 s";
    EXPECT_FALSE(handle) << "the battle destroyed it";
    EXPECT_EQ(battle.monterCounter, 4);
    EXPECT_TRUE(battle.montersList.empty());

    // Five more seconds, well past the end of the death animation, would bring out a second report
    // or count.
    Step(40);
    EXPECT_EQ(Events("monster_dead").size(), 1u);
    EXPECT_EQ(Events("monster_removed").size(), 1u);
    EXPECT_EQ(Events("death_counted").size(), 1u);
    EXPECT_EQ(Events("sound").size(), 1u);
    EXPECT_EQ(States(), std::vector<std::string>({"Walk", "Dead"}));
}

TEST_F(MonterDeathTest, KilledDuringItsStrikeStaysDeadAndStillLeavesTheStrike) {
    AddBattle(5);
    // The plant stands exactly one reach away and the record's speed is 0, so the monster can
    // strike from where it spawns.
    AddPlant(2, {6.0f - kReach, 0, 0});
    engine::GameObject& monster = SpawnMonster(2, {6, 0, 0}, Record(0.0f, 0.5f, 100));
    auto& behaviour = *monster.GetComponent<MonterBase>();
    StepUntilState(behaviour, MonterState::Idle);
    // A strike in progress shows as Idle with checkHit set, not as a state of its own.
    ASSERT_TRUE(behaviour.checkHit);
    const int64_t struck = Frame();
    // One frame into the strike, so the kill falls before the hit moment: 0.75 s * 0.5 = 0.375 s,
    // or 3 frames.
    Step();
    monster.GetComponent<MonterHealth>()->TakenDamage(250.0f);
    ASSERT_EQ(behaviour.state, MonterState::Dead);

    // The strike's share of the 0.75 s animation, 3 frames, ends after the death.
    Step(2);
    const auto strikes = Events("strike");
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0]["frame"].get<int64_t>() - struck, 3);

    // The end of the animation, 6 frames after the strike began, leaves the death alone.
    Step(4);
    EXPECT_FALSE(behaviour.checkHit);
    EXPECT_EQ(behaviour.state, MonterState::Dead);
    EXPECT_EQ(behaviour.anim->CurrentAnimationName(0), "dead");
    EXPECT_FALSE(monster.GetComponent<engine::BoxCollider2D>()->enabled());
    // Long enough for several load times of 0.5 s, and past the 2 s wait for removal, so the
    // checks from here on read the trace and no longer the monster.
    Step(20);
    EXPECT_EQ(Events("strike").size(), 1u) << "no strike after the death";
    EXPECT_EQ(States(), std::vector<std::string>({"Walk", "Idle", "Dead"}));
    StepUntilReported();
    EXPECT_EQ(Events("monster_removed").size(), 1u);
}

// The hit lands before any frame has run. Six frames are more than the four in which the first
// test's monster starts walking, so a walk still pending at death would show as a moved position
// or a Walk entry.
TEST_F(MonterDeathTest, KilledBeforeItsWalkBeganNeverWalks) {
    engine::GameObject& monster = SpawnMonster(2, {6, 0, 0});
    auto& behaviour = *monster.GetComponent<MonterBase>();
    monster.GetComponent<MonterHealth>()->TakenDamage(1000.0f);
    Step(6);
    EXPECT_EQ(behaviour.state, MonterState::Dead);
    EXPECT_FLOAT_EQ(monster.transform().position().x, 6.0f);
    EXPECT_FALSE(monster.GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(States(), std::vector<std::string>({"Dead"}));
}

}  // namespace monster_death_test
