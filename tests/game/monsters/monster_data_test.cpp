/*
 * Checks where a monster's numbers come from, in the order they take effect: field defaults, then
 * durations measured from its skeleton when it is created, then the record handed to SetData,
 * which spreads over the behaviour, movement and health components. Later setters change current
 * values, base values or both. The last test covers the loader, which rejects a template with too
 * few animation names.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/data/Assets.h"
#include "game/monsters/MonterAttack.h"
#include "monster_fixture.h"

namespace monster_data_test {

using game::MonterBase;
using game::MonterHealth;
using game::Movement;
using monster_testing::MonsterTest;
using monster_testing::Record;

using MonterDataTest = MonsterTest;

// The components are built bare, without a game object, so nothing but their initializers can have
// set these values. The two load times start apart, 2 and 1, and agree once a record or
// SetTimeLoadBase has written both.
TEST_F(MonterDataTest, FieldDefaultsBeforeAnyRecord) {
    const MonterBase monster;
    EXPECT_EQ(monster.state, game::MonterState::None);
    EXPECT_FLOAT_EQ(monster.hitTimePecent, 0.5f);
    EXPECT_FLOAT_EQ(monster.timeLoad, 2.0f);
    EXPECT_FLOAT_EQ(monster.timeLoadBase, 1.0f);
    EXPECT_FALSE(monster.checkHit);

    const MonterHealth health;
    EXPECT_EQ(health.maxHealth, 200);
    EXPECT_EQ(health.currentHealth, 200);
    EXPECT_FALSE(health.isDead);

    const Movement movement;
    EXPECT_FLOAT_EQ(movement.gravity, 0.008f);
    EXPECT_FLOAT_EQ(movement.minY, 0.0f);

    const game::MonterAttack strike;
    EXPECT_EQ(strike.type, game::ExploType::Single);
    EXPECT_EQ(strike.damage, 10);
    EXPECT_TRUE(strike.autoDestroy);
    EXPECT_TRUE(strike.hasTakenDame);
    EXPECT_FLOAT_EQ(strike.time, 1.0f);
    EXPECT_EQ(strike.addOderByType, 3);
    EXPECT_EQ(strike.minOderRow1 + strike.minOderRow5, 5 + 45);
}

// The hit moment is a share of the attack animation, so it moves with the animation's length. The
// 0.5 expected below is the default of hitTimePecent.
TEST_F(MonterDataTest, DurationsAreMeasuredFromTheFigureOnCreation) {
    engine::GameObject& monster = MakeMonster(2, {5, 0, 0});
    const auto& behaviour = *monster.GetComponent<MonterBase>();
    ASSERT_TRUE(behaviour.anim);
    EXPECT_EQ(
        behaviour.anim.get(),
        monster.transform().Find("Figure")->gameObject().GetComponent<engine::SkeletonAnimation>())
        << "the handle points into the copy, not the template";
    EXPECT_FLOAT_EQ(behaviour.timeAttackAnimation, monster_testing::kAttackSeconds);
    EXPECT_FLOAT_EQ(behaviour.timeHitEffect, monster_testing::kAttackSeconds * 0.5f);
    EXPECT_FLOAT_EQ(behaviour.timeDead, monster_testing::kDeadSeconds);
}

TEST_F(MonterDataTest, WritingDataAppliesTheRecordEverywhere) {
    engine::GameObject& monster = MakeMonster(2, {5, 0, 0});
    auto& behaviour = *monster.GetComponent<MonterBase>();
    auto& movement = *monster.GetComponent<Movement>();
    auto& health = *monster.GetComponent<MonterHealth>();
    // A speed unlike the record's 1.75 shows that SetData overwrites the current speed and not
    // just basicSpeed.
    movement.speed = 9.0f;

    // Speed, load time, health and damage, in this order. Health 340 and load time 0.8 differ from
    // the defaults 200 and 2, so a field that SetData missed would show.
    const game::DataMonter::Monter record = Record(1.75f, 0.8f, 340, 12);
    behaviour.SetData(record);

    EXPECT_FLOAT_EQ(movement.basicSpeed, 1.75f);
    EXPECT_FLOAT_EQ(movement.speed, 1.75f);
    EXPECT_FALSE(movement.isMove) << "the record does not start the walk";
    EXPECT_EQ(health.maxHealth, 340);
    EXPECT_EQ(health.currentHealth, 340);
    EXPECT_FLOAT_EQ(behaviour.timeLoad, 0.8f) << "the record replaces the field default 2";
    EXPECT_FLOAT_EQ(behaviour.timeLoadBase, 0.8f);
    EXPECT_EQ(behaviour.damage, 12);
    EXPECT_EQ(behaviour.damageBase, 12);

    game::DataMonter::Monter read = behaviour.Data();
    EXPECT_EQ(read.name, "walker");
    EXPECT_EQ(read.id, 3);
    EXPECT_EQ(read.healthBasic, 340);
    read.healthBasic = 1;
    EXPECT_EQ(behaviour.data.healthBasic, 340) << "reading gives a copy";
    // Applying a record does not start the behaviour either; the state is as it was on creation.
    EXPECT_EQ(behaviour.state, game::MonterState::None);
}

// A base setter overwrites the current value as well, so a temporary change made earlier is lost.
// The plain setter leaves the base alone: after 30 and then 4, damage is 4 over a base of 30.
TEST_F(MonterDataTest, BaseSettersWriteCurrentAndBase) {
    MonterBase monster;
    monster.SetDamageBase(30);
    EXPECT_EQ(monster.Damage(), 30);
    EXPECT_EQ(monster.DamageBase(), 30);
    monster.SetDamage(4);
    EXPECT_EQ(monster.Damage(), 4);
    EXPECT_EQ(monster.DamageBase(), 30) << "the current damage alone";
    monster.SetTimeLoadBase(1.25f);
    EXPECT_FLOAT_EQ(monster.timeLoad, 1.25f);
    EXPECT_FLOAT_EQ(monster.TimeLoadBase(), 1.25f);

    MonterHealth health;
    // Setting the maximum also refills the current health, so the order matters: 90 then 15 gives
    // 15 of 90, while the reverse order would end at 90 of 90.
    health.SetMaxHealth(90);
    EXPECT_EQ(health.CurrentHealth(), 90);
    health.SetCurrentHealth(15);
    EXPECT_EQ(health.MaxHealth(), 90);
    EXPECT_EQ(health.CurrentHealth(), 15);
}

TEST_F(MonterDataTest, TemplateNeedsFourAnimationNames) {
    // The fixture walker loads; a copy of it with three names does not.
    auto walker = Load<engine::Template>("templates/Walker.json");
    // A good template has to load first, or the failure below could come from something other than
    // the missing name.
    ASSERT_TRUE(walker);
    std::string error;
    // A failed load gives an empty result and fills error, which has to name both the field and
    // the file so that the faulty template can be found.
    EXPECT_FALSE(t.assets->TryLoad<engine::Template>("templates/ThreeNames.json", error));
    EXPECT_NE(error.find("animState"), std::string::npos) << error;
    EXPECT_NE(error.find("ThreeNames.json"), std::string::npos) << error;
}

}  // namespace monster_data_test
