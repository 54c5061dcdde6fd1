/*
 * Runs the full chain from a standing monster to a hurt plant: the monster's behaviour detects a
 * plant in reach, creates strike objects at its own pace, and each of them damages the plant by
 * contact. The number of strikes is read from the event log, so the test depends on the damage per
 * strike and not on an exact attack rhythm.
 */
#include <gtest/gtest.h>

#include "engine/data/Assets.h"
#include "game/content/DataMonter.h"
#include "game/monsters/MonterBase.h"
#include "strike_fixture.h"

namespace strike_from_monster_test {

using strike_testing::kFullHealth;
using strike_testing::StrikeTest;

constexpr int kMonsterDamage = 9;

game::DataMonter::Monter StandingRecord() {
    game::DataMonter::Monter record;
    record.name = "walker";
    record.healthBasic = 200;
    record.damageBasic = kMonsterDamage;
    // Two frames of 1/8 s.
    record.delayAttack = 0.25f;
    // Keeps the monster in place, so the distances chosen for the plants hold for the whole run.
    record.speedBasic = 0.0f;
    return record;
}

TEST_F(StrikeTest, MonsterStrikesHurtThePlantItStandsAtAndNoOtherRow) {
    constexpr engine::Vec3 kMonsterAt{4.0f, 0.0f, 0.0f};
    // Within the walker's reach and under its strike point.
    engine::GameObject& target = AddPlant(2, kMonsterAt + engine::Vec3{-0.9f, 0.5f, 0.0f});
    // Same position as the target, so the row is the one thing that can keep it unhurt.
    engine::GameObject& neighbour = AddPlant(3, kMonsterAt + engine::Vec3{-0.9f, 0.5f, 0.0f});

    engine::GameObject& monster =
        world().Instantiate(*Load<engine::Template>("templates/Walker.json")->root);
    monster.GetComponent<game::BaseOder>()->FindChildSetRow(monster.transform(), 2);
    monster.transform().SetPosition(kMonsterAt);
    auto* behaviour = monster.GetComponent<game::MonterBase>();
    behaviour->SetData(StandingRecord());
    behaviour->SetWalk();
    Step(40);

    // Forty frames are 5 s. Two strikes are the least that can show repeated damage: they would
    // leave 100 - 2 * 9 = 82.
    const size_t strikes = Events("strike").size();
    ASSERT_GE(strikes, 2u);
    EXPECT_EQ(Health(target), kFullHealth - static_cast<int>(strikes) * kMonsterDamage)
        << "each strike object is a new contact";
    EXPECT_EQ(Health(neighbour), kFullHealth);
    for (const auto& hit : Events("strike_hit")) {
        EXPECT_EQ(hit["plant"], target.name());
        EXPECT_EQ(hit["row"], 2);
    }
}

}  // namespace strike_from_monster_test
