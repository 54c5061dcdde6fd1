#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/GameTypes.h"
#include "game/battle/GameManager.h"
#include "game/bosses/Boss.h"
#include "game/content/DataMonter.h"
#include "game/grid/BaseOder.h"
#include "game/grid/Cell.h"
#include "game/monsters/MonterHealth.h"
#include "game/monsters/Movement.h"
#include "game/plants/HealPlants.h"
#include "game/settings/SoundManager.h"
#include "support/PhysicsWorldTest.h"
#include "support/SoundPlayer.h"

namespace boss_testing {

// Frames of 1/8 s: the fixture figure's lengths are chosen so that every hold is an exact sum
// of steps (figures/boss.json: attack 0.85, skill 1.1, dead 2.5).
constexpr double kStep = 0.125;
constexpr float kAttackHold = 0.75f;  // attack − 0.1
constexpr float kSkillHold = 1.0f;    // skill − 0.1
constexpr float kReach = 1.0f;        // RayStart to RayEnd
constexpr float kSkillReach = 2.5f;   // RayStart to RayEnd2
constexpr int kPlantHealth = 100000;

inline game::DataMonter::Monter BossRecord(float speed = 2.0f, float delayAttack = 0.5f,
                                           int health = 300, int damage = 25) {
    game::DataMonter::Monter record;
    record.name = "boss";
    record.id = 4;
    record.type = game::DataMonter::Type::Boss;
    record.healthBasic = health;
    record.damageBasic = damage;
    record.delayAttack = delayAttack;
    record.speedBasic = speed;
    return record;
}

// A world with physics, every game type and the fixture content of tests/data/bosses. Bosses
// walk left; plants are 0.8 × 1 boxes on the layer "Plants" standing on their y, with a
// BaseOder and plenty of health.
class BossTest : public testing_support::PhysicsWorldTest {
  protected:
    BossTest() : PhysicsWorldTest(HEDGEROW_TEST_DATA "/bosses", kStep) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterGameTypes(t.types);
    }

    // A copy of the template with its whole hierarchy in the row, at the place.
    engine::GameObject& MakeBoss(const std::string& name, int row, engine::Vec3 at) {
        auto boss = Load<engine::Template>("templates/" + name + ".json");
        engine::GameObject& copy = world().Instantiate(*boss->root);
        copy.GetComponent<game::BaseOder>()->FindChildSetRow(copy.transform(), row);
        copy.transform().SetPosition(at);
        return copy;
    }
    // What the wave does for a boss: the copy, its row and place, its record, the walk start.
    template <class Kind = game::Boss>
    Kind& SpawnBoss(const std::string& name, int row, engine::Vec3 at,
                    const game::DataMonter::Monter& record = BossRecord()) {
        engine::GameObject& copy = MakeBoss(name, row, at);
        auto* boss = copy.GetComponent<Kind>();
        EXPECT_NE(boss, nullptr) << name;
        boss->SetData(record);
        boss->SetWalk();
        return *boss;
    }

    engine::GameObject& AddPlant(int row, engine::Vec3 at, int health = kPlantHealth) {
        engine::GameObject& plant = world().CreateObject("Plant" + std::to_string(plants_++));
        plant.SetLayer(world().layers().IndexOf("Plants"));
        plant.SetTag("Plants");
        plant.transform().SetPosition(at);
        auto* box = plant.AddComponent<engine::BoxCollider2D>();
        box->size = {0.8f, 1.0f};
        box->offset = {0.0f, 0.5f};
        box->isTrigger = true;
        plant.AddComponent<game::BaseOder>()->row = row;
        plant.AddComponent<game::HealPlants>()->SetBasicHealth(health);
        return plant;
    }
    static int Health(const engine::GameObject& plant) {
        return plant.GetComponent<game::HealPlants>()->currentHealth;
    }

    game::GameManager& AddBattle(int deaths = 5) {
        engine::GameObject& battle = world().CreateObject("Battle");
        auto* manager = battle.AddComponent<game::GameManager>();
        manager->monterCounter = deaths;
        return *manager;
    }
    // The battle with a grid of cells: rows 0 to 4, `columns` cells each, cell (r, c) at
    // (c, 2 − r).
    game::GameManager& AddBattleWithGrid(int columns = 3, int deaths = 5) {
        game::GameManager& battle = AddBattle(deaths);
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < columns; ++c) {
                engine::GameObject& cell =
                    world().CreateObject("Cell" + std::to_string(r) + std::to_string(c));
                cell.transform().SetPosition(
                    {static_cast<float>(c), 2.0f - static_cast<float>(r), 0.0f});
                auto* data = cell.AddComponent<game::Cell>();
                data->row = r;
                data->colum = c;
                battle.GridCell.emplace_back(&cell);
            }
        }
        return battle;
    }
    game::SoundManager& AddSoundPlayer() { return testing_support::AddSoundPlayer(world()); }

    // The animations of the boss's attacks, in order.
    std::vector<std::string> AttackAnims() const {
        std::vector<std::string> names;
        for (const auto& e : Events("boss_attack")) {
            names.push_back(e["anim"].get<std::string>());
        }
        return names;
    }
    std::vector<std::string> States() const {
        std::vector<std::string> to;
        for (const auto& e : Events("boss_state")) {
            to.push_back(e["to"].get<std::string>());
        }
        return to;
    }
    void StepUntil(const std::function<bool()>& done, int limit = 800) {
        for (int i = 0; i < limit && !done(); ++i) {
            Step();
        }
        ASSERT_TRUE(done());
    }
    void StepUntilAttacks(size_t count, int limit = 800) {
        StepUntil([&] { return Events("boss_attack").size() >= count; }, limit);
    }

  private:
    int plants_ = 0;
};

}  // namespace boss_testing
