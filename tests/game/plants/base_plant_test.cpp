/*
 * Checks the values a plant takes from its data record and the buffs that change them for a time.
 * Damage per shot and reload time each exist twice, as a base and as a current value: writing the
 * base resets the current one, a buff computes the current one from the base, and the default call
 * copies the base back. That is why buffs do not add up and can be undone without remembering
 * anything.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/anim/SkeletonAnimation.h"
#include "plant_fixture.h"

namespace base_plant_test {

using game::BasePlant;
using game::HealPlants;
using plant_testing::PlantTest;
using plant_testing::Record;

class PlantBaseTest : public PlantTest {
  protected:
    PlantBaseTest() : PlantTest(0.125) {}

    // A lone component with no record, health or figure, enough for the arithmetic and free of
    // values a template would bring.
    BasePlant& Bare() {
        engine::GameObject& object = world().CreateObject("Bare");
        return *object.AddComponent<BasePlant>();
    }
};

TEST_F(PlantBaseTest, RecordGivesFullHealthAndShieldReloadAndDamage) {
    // Health of 150, damage of 15 and reload of 1.2 differ from one another, so a mixed-up field
    // would be noticed.
    engine::GameObject& plant =
        Plant("templates/ArcherFlower.json", 3, 1.0f, Record(150, 15, 1.2f));
    const auto& base = *plant.GetComponent<BasePlant>();
    const auto& health = *plant.GetComponent<HealPlants>();
    EXPECT_EQ(health.basicHealth, 150);
    EXPECT_EQ(health.currentHealth, 150);
    EXPECT_EQ(health.basicSeld, 150) << "a later shield is as strong as full health";
    EXPECT_EQ(health.currentSeld, 150);
    EXPECT_FLOAT_EQ(base.TimeReloadBase(), 1.2f);
    EXPECT_FLOAT_EQ(base.TimeReload(), 1.2f);
    EXPECT_EQ(base.DamagePerShootBase(), 15);
    EXPECT_EQ(base.DamagePerShoot(), 15);
    EXPECT_EQ(base.PlantData().health, 150);
    EXPECT_EQ(base.PlantData().name, "plant.test.name");

    const auto setups = Events("plant_setup");
    // A single event shows that the setup ran once for this plant.
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0]["name"], "ArcherFlower");
    EXPECT_EQ(setups[0]["row"], 3) << "planting gives the row before the record";
    EXPECT_EQ(setups[0]["health"], 150);
    EXPECT_EQ(setups[0]["damage"], 15);
}

TEST_F(PlantBaseTest, WritingABaseValueAlsoWritesTheCurrentOne) {
    BasePlant& plant = Bare();
    plant.SetDamagePerShootBase(15);
    // 15 * 1.5 is 22.5, which goes to the even 22.
    plant.BuffDamageValue();
    ASSERT_EQ(plant.DamagePerShoot(), 22);
    plant.SetDamagePerShootBase(40);
    EXPECT_EQ(plant.DamagePerShoot(), 40) << "the running buff's value is overwritten";

    plant.SetTimeReloadBase(3.0f);
    // 3 * 0.5 is 1.5, which goes to the even 2. The assertion proves that the buff was active
    // before the base is written again.
    plant.BuffSpeedValue();
    ASSERT_FLOAT_EQ(plant.TimeReload(), 2.0f);
    plant.SetTimeReloadBase(5.0f);
    EXPECT_FLOAT_EQ(plant.TimeReload(), 5.0f);

    // The opposite direction: writing the current values must not reach the bases of 40 and 5, or
    // the way back from a buff would be lost.
    plant.SetDamagePerShoot(7);
    plant.SetTimeReload(0.25f);
    EXPECT_EQ(plant.DamagePerShootBase(), 40) << "the plain properties leave the base alone";
    EXPECT_FLOAT_EQ(plant.TimeReloadBase(), 5.0f);
}

// The order is set on the plant but read from the skeleton of its child, so the call has to pass
// it on.
TEST_F(PlantBaseTest, SetOderSortsTheFigure) {
    engine::GameObject& plant = Plant("templates/BellFlower.json", 1, 1.0f);
    plant.GetComponent<BasePlant>()->SetOder(42);
    EXPECT_EQ(plant.transform()
                  .Find("Figure")
                  ->gameObject()
                  .GetComponent<engine::SkeletonAnimation>()
                  ->sortingOrder(),
              42);
}

struct DamageCase {
    int base;
    int buffed;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.base << " -> " << c.buffed;
}

class PlantDamageBuffTest : public PlantBaseTest,
                            public ::testing::WithParamInterface<DamageCase> {};

// Rounding half to even matters at odd bases, where the product ends in .5: 25 gives 37.5 and then
// 38, while 15 gives 22.5 and then 22. Rounding half up would yield 23 there.
TEST_P(PlantDamageBuffTest, BaseTimesOneAndAHalfRoundedHalfToEven) {
    const DamageCase& c = GetParam();
    BasePlant& plant = Bare();
    plant.SetDamagePerShootBase(c.base);
    plant.BuffDamageValue();
    EXPECT_EQ(plant.DamagePerShoot(), c.buffed);
    // A second buff on top of the current value would turn 20 into 45; taken from the base it
    // stays at 30.
    plant.BuffDamageValue();
    EXPECT_EQ(plant.DamagePerShoot(), c.buffed) << "computed from the base: no compounding";
    EXPECT_EQ(plant.DamagePerShootBase(), c.base);
    // Needs no earlier value to be stored, because the base was never altered.
    plant.DefaultDamageValue();
    EXPECT_EQ(plant.DamagePerShoot(), c.base);
}

// Products ending in .5 go to the even neighbour, both down (22.5, 4.5, 10.5, 16.5) and up
// (37.5, 7.5, 13.5).
INSTANTIATE_TEST_SUITE_P(PlantDamageBuff, PlantDamageBuffTest,
                         ::testing::Values(DamageCase{20, 30}, DamageCase{15, 22},
                                           DamageCase{25, 38}, DamageCase{1, 2}, DamageCase{3, 4},
                                           DamageCase{5, 8}, DamageCase{7, 10}, DamageCase{9, 14},
                                           DamageCase{11, 16}, DamageCase{0, 0},
                                           DamageCase{100, 150}));

struct SpeedCase {
    float base;
    float buffed;
};
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.base << " -> " << c.buffed;
}

class PlantSpeedBuffTest : public PlantBaseTest, public ::testing::WithParamInterface<SpeedCase> {};

// A reload of 0.8 or 1 halves to 0.4 or 0.5 and becomes 0, while 1.2 halves to 0.6 and becomes 1.
// A short reload can thus drop to nothing, and one of 1.2 s gains little.
TEST_P(PlantSpeedBuffTest, HalfTheBaseRoundedToWholeSecondsHalfToEven) {
    const SpeedCase& c = GetParam();
    BasePlant& plant = Bare();
    plant.SetTimeReloadBase(c.base);
    plant.BuffSpeedValue();
    // Exact comparison is right for floats here, since small whole numbers are represented without
    // error.
    EXPECT_EQ(plant.TimeReload(), c.buffed) << "a whole number of seconds, exactly";
    plant.BuffSpeedValue();
    EXPECT_EQ(plant.TimeReload(), c.buffed);
    plant.DefaultSpeedValue();
    // Also exact: the base is copied back and not recomputed, so even 0.8 and 1.2 return bit for
    // bit.
    EXPECT_EQ(plant.TimeReload(), c.base);
}

// 0.5 and 2.5 go down to the even 0 and 2; 1.5, 3.5 and 5.5 go up to 2, 4 and 6; 4.5 down to 4.
INSTANTIATE_TEST_SUITE_P(PlantSpeedBuff, PlantSpeedBuffTest,
                         ::testing::Values(SpeedCase{0.8f, 0.0f}, SpeedCase{1.0f, 0.0f},
                                           SpeedCase{1.2f, 1.0f}, SpeedCase{2.0f, 1.0f},
                                           SpeedCase{3.0f, 2.0f}, SpeedCase{5.0f, 2.0f},
                                           SpeedCase{7.0f, 4.0f}, SpeedCase{9.0f, 4.0f},
                                           SpeedCase{11.0f, 6.0f}, SpeedCase{0.0f, 0.0f}));

}  // namespace base_plant_test
