// The walker bosses as shipped, in the headless game's frames of 1/60 s and a slow phone's of
// 1/30 s: their figures' swings must strike the plant they stand at, in both of their modes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/data/Assets.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/GameTypes.h"
#include "game/bosses/BossBoCap.h"
#include "game/content/DataMonter.h"
#include "game/grid/BaseOder.h"
#include "game/plants/HealPlants.h"
#include "support/PhysicsWorldTest.h"

namespace shipped_walker_test {

using game::Boss;
using game::BossBoCap;

constexpr int kPlantHealth = 100000;
constexpr int kBossDamage = 60;

struct ShippedWalkerCase {
    const char* name;
    const char* templ;
    // Walking in skill mode it stops with the plant at the end of its longer reach; otherwise
    // it stops at the end of the ordinary reach and its fourth attack is the first skill one.
    bool walksInSkillMode;
    double step;  // seconds a frame
};
void PrintTo(const ShippedWalkerCase& c, std::ostream* os) {
    *os << c.name;
}

class ShippedWalkerTest : public testing_support::PhysicsWorldTest,
                          public ::testing::WithParamInterface<ShippedWalkerCase> {
  protected:
    ShippedWalkerTest() : PhysicsWorldTest(HEDGEROW_ASSETS_DIR, GetParam().step) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterGameTypes(t.types);
    }

    // A plant with the collider and scale of the shipped ArcherFlower, standing on the row's
    // ground line as planted plants do.
    engine::GameObject& AddPlant(float x) {
        auto shipped = Load<engine::Template>("templates/plants/ArcherFlower/Plant.json");
        const auto& collider = *shipped->root->GetComponent<engine::BoxCollider2D>();
        engine::GameObject& plant = world().CreateObject("Plant");
        plant.SetLayer(world().layers().IndexOf("Plants"));
        plant.SetTag("Plants");
        plant.transform().SetLocalScale(shipped->root->transform().localScale());
        plant.transform().SetPosition({x, 0.0f, 0.0f});
        auto* box = plant.AddComponent<engine::BoxCollider2D>();
        box->size = collider.size;
        box->offset = collider.offset;
        box->isTrigger = true;
        plant.AddComponent<game::BaseOder>()->row = 2;
        plant.AddComponent<game::HealPlants>()->SetBasicHealth(kPlantHealth);
        return plant;
    }

    BossBoCap& Spawn(const std::string& templ, float x) {
        auto boss = Load<engine::Template>("templates/bosses/" + templ + ".json");
        engine::GameObject& copy = world().Instantiate(*boss->root);
        copy.GetComponent<game::BaseOder>()->FindChildSetRow(copy.transform(), 2);
        copy.transform().SetPosition({x, 0.0f, 0.0f});
        auto* walker = copy.GetComponent<BossBoCap>();
        game::DataMonter::Monter record;
        record.name = templ;
        record.type = game::DataMonter::Type::Boss;
        record.healthBasic = 5000;
        record.damageBasic = kBossDamage;
        record.delayAttack = 0.5f;
        record.speedBasic = 0.5f;
        walker->SetData(record);
        walker->SetWalk();
        return *walker;
    }
};

TEST_P(ShippedWalkerTest, EverySkillBlowStrikesThePlantItStandsAt) {
    const ShippedWalkerCase& c = GetParam();
    engine::GameObject& plant = AddPlant(0.0f);
    BossBoCap& boss = Spawn(c.templ, 2.0f);
    if (c.walksInSkillMode) {
        boss.skill = 1;
    }
    size_t skillAttacks = 0;
    const int second = static_cast<int>(1.0 / c.step + 0.5);
    for (int frame = 0; frame < 40 * second && skillAttacks < 4; ++frame) {
        Step();
        skillAttacks = 0;
        for (const auto& attack : Events("boss_attack")) {
            skillAttacks += attack["skill"] == 1 ? 1 : 0;
        }
    }
    ASSERT_GE(skillAttacks, 4u) << "the boss stands at the plant in skill mode";
    // The last skill attack's hold, to its end.
    Step(second + second / 6);

    const auto attacks = Events("boss_attack");
    const auto attackFrames = FramesOf("boss_attack");
    const auto hitFrames = FramesOf("weapon_hit");
    for (size_t k = 0; k < attacks.size(); ++k) {
        const int64_t start = attackFrames[k];
        const int64_t end = k + 1 < attackFrames.size() ? attackFrames[k + 1] : Frame();
        int hits = 0;
        for (int64_t at : hitFrames) {
            hits += at > start && at <= end ? 1 : 0;
        }
        EXPECT_GE(hits, 1) << "attack " << k << " (" << attacks[k]["anim"] << ") struck nothing";
    }
    for (const auto& hit : Events("weapon_hit")) {
        EXPECT_EQ(hit["plant"], "Plant");
    }
    EXPECT_LT(plant.GetComponent<game::HealPlants>()->currentHealth,
              kPlantHealth - static_cast<int>(attacks.size()) * kBossDamage + kBossDamage)
        << "every attack's strike hurt it";
    EXPECT_EQ(boss.state, Boss::State::Stand) << "it stays at the plant it is fighting";
}

INSTANTIATE_TEST_SUITE_P(
    Walkers, ShippedWalkerTest,
    ::testing::Values(
        ShippedWalkerCase{"OgreFromItsOrdinaryStop", "BossBoCap", false, 1.0 / 60.0},
        ShippedWalkerCase{"OgreFromItsOrdinaryStopAt30", "BossBoCap", false, 1.0 / 30.0},
        ShippedWalkerCase{"OgreWalkingInSkillMode", "BossBoCap", true, 1.0 / 60.0},
        ShippedWalkerCase{"KnightFromItsOrdinaryStop", "BossGiao", false, 1.0 / 60.0},
        ShippedWalkerCase{"KnightFromItsOrdinaryStopAt30", "BossGiao", false, 1.0 / 30.0},
        ShippedWalkerCase{"KnightWalkingInSkillMode", "BossGiao", true, 1.0 / 60.0}),
    [](const ::testing::TestParamInfo<ShippedWalkerCase>& info) { return info.param.name; });

}  // namespace shipped_walker_test
