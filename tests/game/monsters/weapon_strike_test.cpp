/*
 * Checks how a monster's weapon turns a touch into a strike. When the weapon's collider meets a
 * plant of its own row, it makes a strike object at its hit point and hands over its row and
 * current damage; that strike then hurts the plant by a contact of its own. The tests therefore
 * look at two stages, the strikes in the world with their weapon_hit events and the plant's
 * health, and step enough frames for both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/data/Assets.h"
#include "game/monsters/Weapon.h"
#include "strike_fixture.h"

namespace weapon_strike_test {

using game::Weapon;
using strike_testing::kFullHealth;
using strike_testing::kStep;
using strike_testing::StrikeTest;

// Fixture figure (templates/Swinger.json): the weapon hangs at (-0.5, 0.5) from the root, its
// hit point a quarter further left.
constexpr engine::Vec3 kWeaponOffset{-0.5f, 0.5f, 0.0f};
// Where a new strike is expected, relative to the monster's root: for a root at (3, 0) that is
// (2.25, 0.5).
constexpr engine::Vec3 kHitOffset{-0.75f, 0.5f, 0.0f};
constexpr engine::Vec3 kRootAt{3.0f, 0.0f, 0.0f};

class WeaponTest : public StrikeTest {
  protected:
    // A copy of the swinging monster with its whole hierarchy in the row, as the wave gives it.
    engine::GameObject& MakeSwinger(int row, engine::Vec3 at = kRootAt) {
        // The weapon is a child, so the row is passed down through the hierarchy; setting it on
        // the root alone would leave the weapon without it.
        engine::GameObject& monster =
            world().Instantiate(*Load<engine::Template>("templates/Swinger.json")->root);
        monster.GetComponent<game::BaseOder>()->FindChildSetRow(monster.transform(), row);
        monster.transform().SetPosition(at);
        return monster;
    }
    static Weapon& WeaponOf(engine::GameObject& monster) {
        return *monster.transform().Find("Figure/Weapon")->gameObject().GetComponent<Weapon>();
    }
};

// Row and layer vary while the position stays the same, so the weapon touches the object in all
// four cases.
struct TouchCase {
    const char* name;
    int plantRow;
    const char* layer;
    bool strikes;
};
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

class WeaponTouchTest : public WeaponTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(WeaponTouchTest, StrikesOnlyAtPlantsOfItsOwnRow) {
    const TouchCase& c = GetParam();
    engine::GameObject& monster = MakeSwinger(2);
    // Set before the first frame, since the strike takes its damage at the moment of the touch.
    WeaponOf(monster).SetBaseDamage(15);
    engine::GameObject& plant = AddPlant(c.plantRow, kRootAt + kWeaponOffset, c.layer);
    // Covers the weapon's contact and then the separate contact of the strike it created.
    Step(3);

    EXPECT_TRUE(t.log.Contains("check Hit To " + plant.name())) << "every contact is logged";
    ASSERT_EQ(Strikes().size(), c.strikes ? 1u : 0u);
    EXPECT_EQ(Events("weapon_hit").size(), c.strikes ? 1u : 0u);
    EXPECT_EQ(Health(plant), c.strikes ? kFullHealth - 15 : kFullHealth);
    // Without a strike there is nothing to inspect, and Strikes()[0] would read past the end.
    if (!c.strikes) {
        return;
    }
    const game::MonterAttack& strike = *Strikes()[0];
    EXPECT_EQ(strike.Row(), 2);
    EXPECT_EQ(strike.Damage(), 15);
    const engine::Vec3 at = strike.transform().position();
    const engine::Vec3 expected = kRootAt + kHitOffset;
    EXPECT_FLOAT_EQ(at.x, expected.x);
    EXPECT_FLOAT_EQ(at.y, expected.y);
    EXPECT_FLOAT_EQ(strike.transform().rotation(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(WeaponTouch, WeaponTouchTest,
                         ::testing::Values(TouchCase{"plantOfItsRow", 2, "Plants", true},
                                           TouchCase{"plantOfTheRowBelow", 3, "Plants", false},
                                           TouchCase{"plantOfTheRowAbove", 1, "Plants", false},
                                           TouchCase{"monsterOfItsRow", 2, "Zombies", false}),
                         [](const ::testing::TestParamInfo<TouchCase>& info) {
                             return info.param.name;
                         });

TEST_F(WeaponTest, EveryNewTouchOfAPlantMakesAnotherStrike) {
    engine::GameObject& monster = MakeSwinger(1);
    engine::GameObject& plant = AddPlant(1, kRootAt + kWeaponOffset);
    Step(4);
    ASSERT_EQ(Strikes().size(), 1u) << "staying in contact is one touch";

    // Four units carry the weapon clear of the plant's box. The frames after the move let the
    // contact end, so that coming back counts as a new touch.
    monster.transform().SetPosition(kRootAt + engine::Vec3{4, 0, 0});
    Step(2);
    monster.transform().SetPosition(kRootAt);
    Step(2);
    // The first strike is still in the world at this point, so both are counted.
    EXPECT_EQ(Strikes().size(), 2u);
    EXPECT_EQ(Events("weapon_hit").size(), 2u);
    for (const auto& hit : Events("weapon_hit")) {
        EXPECT_EQ(hit["row"], 1);
        EXPECT_EQ(hit["plant"], plant.name());
    }
}

struct DamageCase {
    const char* name;
    // Applied to the fresh weapon before any contact; an empty function leaves it as instantiated.
    std::function<void(Weapon&)> set;
    int baseDamage;
    int damage;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class WeaponDamageTest : public WeaponTest, public ::testing::WithParamInterface<DamageCase> {};

// The weapon keeps a base damage and a current one, and a strike carries the current one.
TEST_P(WeaponDamageTest, StrikesCarryTheWeaponsCurrentDamage) {
    const DamageCase& c = GetParam();
    engine::GameObject& monster = MakeSwinger(0);
    Weapon& weapon = WeaponOf(monster);
    c.set(weapon);
    EXPECT_EQ(weapon.BaseDamage(), c.baseDamage);
    EXPECT_EQ(weapon.Damage(), c.damage);

    engine::GameObject& plant = AddPlant(0, kRootAt + kWeaponOffset);
    Step(3);
    ASSERT_EQ(Strikes().size(), 1u);
    EXPECT_EQ(Strikes()[0]->Damage(), c.damage);
    EXPECT_EQ(Health(plant), kFullHealth - c.damage);
}

// An untouched weapon has a base of 10 but a current damage of 0, so it still makes a strike, one
// that takes nothing from the plant. Setting the base overwrites both numbers; setting the damage
// leaves the base at 10.
INSTANTIATE_TEST_SUITE_P(
    WeaponDamage, WeaponDamageTest,
    ::testing::Values(DamageCase{"asTheBattleLeavesIt", [](Weapon&) {}, 10, 0},
                      DamageCase{"baseDamageSetsBoth", [](Weapon& w) { w.SetBaseDamage(25); }, 25,
                                 25},
                      DamageCase{"damageAlone", [](Weapon& w) { w.SetDamage(9); }, 10, 9}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// Starts the routine directly with no plant around, so the strike comes from the delay alone.
TEST_F(WeaponTest, DelayedStrikeComesAfterItsDelay) {
    engine::GameObject& monster = MakeSwinger(4);
    Weapon& weapon = WeaponOf(monster);
    weapon.StartRoutine(weapon.CreateHitIE(weapon.effetTime));
    // Converts the delay to frames, rounding so that a quotient just below a whole number is not
    // cut down by one. A delay of 0.5 s would be 4 frames: nothing after 3, a strike after the
    // fourth.
    const int frames = static_cast<int>(std::lround(weapon.effetTime / kStep));
    Step(frames - 1);
    EXPECT_TRUE(Strikes().empty());
    Step();
    ASSERT_EQ(Strikes().size(), 1u);
    EXPECT_EQ(Strikes()[0]->Row(), 4);
    EXPECT_TRUE(Events("weapon_hit").empty()) << "no touch was involved";
}

}  // namespace weapon_strike_test
