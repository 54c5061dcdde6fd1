/*
 * Drops items on a plant at chosen moments after its killing hit and checks that an item is either
 * used up or refused and kept. Each case kills the plant, steps to its cast time, drags the item
 * onto it, then steps past the protected time and looks at what is left. Times count from
 * killedAt, which Kill sets, so Kill must run before StepTo.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/plants/HealPlants.h"
#include "skill_fixture.h"

namespace skill_dying_plant_test {

using skill_testing::SkillTest;
namespace at = skill_testing;

// A plant killed at 0: its death effect at 0.1 s, removal (or with a ring the rebirth effect) at
// 1.1 s, back at 1.2 s, protected until 2.4 s.
struct DyingCase {
    const char* name;
    int id;
    bool ringBeforeDeath;
    // Values below 1.2 fall before the rebirth, values from 1.2 to 2.4 into the protected time.
    double castAt;  // seconds after the killing hit
    bool cast;
    // After the protected time (only with a ring, the plant is still there).
    bool shieldAfter;
    bool ringAfter;
};

class SkillDyingPlantTest : public SkillTest, public ::testing::WithParamInterface<DyingCase> {
  protected:
    void Kill(game::HealPlants& health) {
        // Deals exactly the health that is left, so the plant must have no shield that would take
        // the hit.
        health.TakenDamage(health.currentHealth);
        ASSERT_TRUE(health.isDead);
        killedAt = world().time().time();
    }
    void StepTo(double sinceKill) {
        // The small margin keeps rounding in the summed frame times from costing an extra frame.
        while (world().time().time() < killedAt + sinceKill - 1e-6) {
            Step();
        }
    }
    double killedAt = 0.0;
};

TEST_P(SkillDyingPlantTest, ACastIsNeverLostOnADyingOrJustRebornPlant) {
    const DyingCase& c = GetParam();
    Own(c.id, 3);
    Open({c.id});
    // A Ref tests false once its object is gone, so the test can ask whether the plant was
    // removed.
    engine::Ref<engine::GameObject> plant = &Find("Field/PlantA");
    game::HealPlants& health = Health("PlantA");
    if (c.ringBeforeDeath) {
        health.CreateRingRebon();
    }
    Kill(health);
    StepTo(c.castAt);
    DragSlot(0, {at::kOnA});

    EXPECT_EQ(Owned(c.id), c.cast ? 2 : 3);
    EXPECT_EQ(Item(0).lockClick, c.cast);
    if (!c.cast) {
        ASSERT_EQ(Events("skill_refused").size(), 1u);
        EXPECT_EQ(Events("skill_refused")[0]["reason"], "dying");
        EXPECT_FALSE(health.hasSeld) << "nothing was given";
        EXPECT_FALSE(plant->transform().Find("shell")->gameObject().activeSelf());
    }

    StepTo(2.5);
    // Without a ring the plant no longer exists, so the test returns before it reads health again.
    if (!c.ringBeforeDeath) {
        EXPECT_FALSE(plant) << "removed at 1.1 s";
        return;
    }
    ASSERT_TRUE(plant);
    EXPECT_FALSE(health.isDead);
    EXPECT_EQ(health.currentHealth, 100);
    EXPECT_EQ(health.hasSeld, c.shieldAfter);
    EXPECT_EQ(health.hasRebon, c.ringAfter);
    EXPECT_EQ(plant->transform().Find("shell")->gameObject().activeSelf(), c.shieldAfter)
        << "the picture shows what the plant has";
    EXPECT_EQ(plant->transform().Find("ring")->gameObject().activeSelf(), c.ringAfter);

    // At 2.5 s the protection is over and hits count again: 100 - 30 = 70 without a shield, 100
    // with one.
    health.TakenDamage(30);
    EXPECT_EQ(health.currentHealth, c.shieldAfter ? 100 : 70);
    if (c.ringAfter) {
        // Sets killedAt anew, so the next 2.5 s cover a whole second death and rebirth, which uses
        // up the new ring.
        Kill(health);
        StepTo(2.5);
        EXPECT_TRUE(plant) << "reborn by the ring given after the first rebirth";
        EXPECT_FALSE(health.isDead);
        EXPECT_FALSE(health.hasRebon);
    }
}

// The refused cases cast at 0.5 s or 1.0 s, before the rebirth, where even a ring given earlier
// does not make the plant a target. The accepted ones cast at 1.6 s or 2.0 s, when it is back but
// still protected.
INSTANTIATE_TEST_SUITE_P(
    Skill, SkillDyingPlantTest,
    ::testing::Values(DyingCase{"shield_while_dying", 0, false, 0.5, false, false, false},
                      DyingCase{"ring_while_dying", 1, false, 0.5, false, false, false},
                      DyingCase{"attack_while_dying", 3, false, 0.5, false, false, false},
                      DyingCase{"shield_while_dying_with_ring", 0, true, 0.5, false, false, false},
                      DyingCase{"ring_while_dying_with_ring", 1, true, 1.0, false, false, false},
                      DyingCase{"shield_while_protected", 0, true, 1.6, true, true, false},
                      DyingCase{"ring_while_protected", 1, true, 1.6, true, false, true},
                      DyingCase{"speed_while_protected", 4, true, 2.0, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace skill_dying_plant_test
