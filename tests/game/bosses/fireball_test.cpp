/*
 * Follows a fireball from its throw to its end, either in an explosion at a plant or by dropping
 * below its floor. Throw prepares a copy of the template as the mage would, the world is stepped,
 * and the outcome is read from a Ref to the fireball, the Blast roots in the world and the plant's
 * health. The explosion is an object of its own that takes over row and damage and hurts the plant
 * one step later.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "boss_fixture.h"
#include "engine/core/Layers.h"
#include "engine/data/Assets.h"
#include "game/monsters/MonterAttack.h"
#include "game/projectiles/Bullet.h"

namespace fireball_test {

using boss_testing::BossTest;

class FireballTest : public BossTest {
  protected:
    // What the mage does with a new fireball: its row, its damage and its floor.
    engine::GameObject& Throw(int row, engine::Vec3 at, int damage, float floor) {
        auto fireball = Load<engine::Template>("templates/FireBall.json");
        engine::GameObject& copy = world().Instantiate(*fireball->root, at);
        auto* attack = copy.GetComponent<game::MonterAttack>();
        attack->SetRow(row);
        attack->SetRowOder(row);
        copy.GetComponent<game::Bullet>()->damage = damage;
        copy.GetComponent<game::Movement>()->minY = floor;
        return copy;
    }
    std::vector<engine::GameObject*> Blasts() {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* root : world().roots()) {
            if (root->name() == "Blast") {
                found.push_back(root);
            }
        }
        return found;
    }
};

// A fireball of row 2 flying through a plant's box.
struct PlantCase {
    const char* name;
    int plantRow;
    const char* layer;
    const char* tag;
    bool explodes;
};
void PrintTo(const PlantCase& c, std::ostream* os) {
    *os << c.name;
}

class FireballPlantTest : public FireballTest, public ::testing::WithParamInterface<PlantCase> {};

TEST_P(FireballPlantTest, ExplodesOnlyAtAPlantOfItsRow) {
    const PlantCase& c = GetParam();
    engine::GameObject& plant = AddPlant(c.plantRow, {4.0f, 0.0f, 0.0f}, 1000);
    plant.SetLayer(world().layers().IndexOf(c.layer));
    plant.SetTag(c.tag);
    // The floor of −5 lies far below the flight path, so the fireball cannot vanish there before
    // it reaches the plant, whose box spans x 3.6 to 4.4.
    engine::Ref<engine::GameObject> fireball(&Throw(2, {5.0f, 0.5f, 0.0f}, 45, -5.0f));
    Step(3);
    if (!c.explodes) {
        EXPECT_TRUE(fireball) << "it flies on";
        EXPECT_TRUE(Blasts().empty());
        EXPECT_EQ(Health(plant), 1000);
        return;
    }
    EXPECT_FALSE(fireball) << "gone at the plant";
    ASSERT_EQ(Blasts().size(), 1u);
    const auto& blast = *Blasts()[0]->GetComponent<game::MonterAttack>();
    EXPECT_EQ(blast.Row(), 2);
    EXPECT_EQ(blast.Damage(), 45);
    EXPECT_NEAR(blast.transform().position().x, 4.4f, 0.4f) << "where the fireball was";
    // The blast needs a step of its own to meet the plant's box; health is not yet expected to
    // have dropped when the blast appears.
    Step(1);
    EXPECT_EQ(Health(plant), 1000 - 45) << "the explosion hurts the plant";
}

// Row, layer and tag must all match: each of the last three cases spoils just one of them.
INSTANTIATE_TEST_SUITE_P(
    Plants, FireballPlantTest,
    ::testing::Values(PlantCase{"plantOfItsRow", 2, "Plants", "Plants", true},
                      PlantCase{"plantOfAnotherRow", 1, "Plants", "Plants", false},
                      PlantCase{"plantLayerOtherTag", 2, "Plants", "Untagged", false},
                      PlantCase{"monsterOfItsRow", 2, "Zombies", "Plants", false}),
    [](const ::testing::TestParamInfo<PlantCase>& info) { return info.param.name; });

TEST_F(FireballTest, AFireballThatMissesIsGoneBelowItsFloor) {
    engine::Ref<engine::GameObject> fireball(&Throw(2, {5.0f, 1.0f, 0.0f}, 45, 0.0f));
    float lowest = 1.0f;
    int frames = 0;
    // The height is noted before each step, so it covers the positions at which the fireball was
    // still there. The limit of 100 frames, 12.5 s, ends the loop if it never goes away.
    while (fireball && frames < 100) {
        lowest = std::min(lowest, fireball->transform().position().y);
        Step();
        ++frames;
    }
    EXPECT_FALSE(fireball);
    EXPECT_GE(lowest, 0.0f) << "never seen below the floor";
    EXPECT_GT(frames, 8) << "it flew an arc first";
    EXPECT_TRUE(Blasts().empty());
}

}  // namespace fireball_test
