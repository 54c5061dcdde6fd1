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
    double castAt;  // seconds after the killing hit
    bool cast;
    bool reborn;  // the plant is still there after the death sequence
    // After the protected time, on a reborn plant.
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

TEST_P(SkillDyingPlantTest, ACastIsNeverLostOnADyingOrJustRebornPlantAndARingRescuesIt) {
    const DyingCase& c = GetParam();
    Own(c.id, 3);
    Open({c.id});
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

    if (c.cast && c.id == 1 && !c.ringBeforeDeath) {
        EXPECT_TRUE(health.hasRebon) << "the ring dropped on the dying plant";
        // Shown until the rebirth uses it up at 1.1 s (the drag itself takes a few frames).
        EXPECT_EQ(plant->transform().Find("ring")->gameObject().activeSelf(), c.castAt < 1.0);
    }
    StepTo(2.5);
    if (!c.reborn) {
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

    health.TakenDamage(30);
    EXPECT_EQ(health.currentHealth, c.shieldAfter ? 100 : 70);
    if (c.ringAfter) {
        Kill(health);
        StepTo(2.5);
        EXPECT_TRUE(plant) << "reborn by the ring given after the first rebirth";
        EXPECT_FALSE(health.isDead);
        EXPECT_FALSE(health.hasRebon);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Skill, SkillDyingPlantTest,
    ::testing::Values(
        DyingCase{"shield_while_dying", 0, false, 0.5, false, false, false, false},
        DyingCase{"attack_while_dying", 3, false, 0.5, false, false, false, false},
        // A ring is the one thing a dying plant can use, until its rebirth is decided at 1.1 s.
        DyingCase{"ring_while_dying", 1, false, 0.5, true, true, false, false},
        DyingCase{"ring_just_before_the_rebirth_is_decided", 1, false, 1.05, true, true, false,
                  false},
        DyingCase{"shield_while_dying_with_ring", 0, true, 0.5, false, true, false, false},
        // Its own ring already rescues it: a second one would be used up by the same rebirth.
        DyingCase{"ring_while_dying_with_ring", 1, true, 1.0, false, true, false, false},
        DyingCase{"ring_after_the_rebirth_is_decided", 1, true, 1.15, false, true, false, false},
        DyingCase{"shield_while_protected", 0, true, 1.6, true, true, true, false},
        DyingCase{"ring_while_protected", 1, true, 1.6, true, true, false, true},
        DyingCase{"speed_while_protected", 4, true, 2.0, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace skill_dying_plant_test
