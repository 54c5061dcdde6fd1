#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/content/ContentTypes.h"
#include "game/grid/BaseOder.h"
#include "game/grid/GridTypes.h"
#include "game/monsters/MonsterTypes.h"
#include "game/monsters/MonterAttack.h"
#include "game/monsters/StrikeTypes.h"
#include "game/plants/HealPlants.h"
#include "game/plants/PlantTypes.h"
#include "support/PhysicsWorldTest.h"

namespace strike_testing {

// Frames of 1/8 s, so every time in these tests is an exact sum of steps.
constexpr double kStep = 0.125;
constexpr int kFullHealth = 100;

// A world with physics, the strike types and the fixture content of tests/data/strikes. Plants
// are 1 × 1 boxes on the layer "Plants" with a BaseOder and a HealPlants at full health.
class StrikeTest : public testing_support::PhysicsWorldTest {
  protected:
    StrikeTest() : PhysicsWorldTest(HEDGEROW_TEST_DATA "/strikes", kStep) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterContentTypes(t.types);
        game::RegisterGridTypes(t.types);
        game::RegisterMonsterTypes(t.types);
        game::RegisterStrikeTypes(t.types);
        game::RegisterPlantTypes(t.types);
    }

    // The strike template as the tests change it before copying.
    game::MonterAttack& StrikeTemplate(const std::string& path = "templates/Strike.json") {
        return *Load<engine::Template>(path)->root->GetComponent<game::MonterAttack>();
    }

    // What a creator does: a copy at the point, its row by message, its damage.
    game::MonterAttack& MakeStrike(int row, engine::Vec3 at, int damage = 10,
                                   const std::string& path = "templates/Strike.json") {
        engine::GameObject& strike = world().Instantiate(*Load<engine::Template>(path)->root, at);
        world().SendMessage(strike, "SetRowOder", row);
        auto* attack = strike.GetComponent<game::MonterAttack>();
        attack->damage = damage;
        return *attack;
    }

    engine::GameObject& AddPlant(int row, engine::Vec3 at, const std::string& layer = "Plants") {
        engine::GameObject& plant = world().CreateObject("Plant" + std::to_string(plants_++));
        plant.SetLayer(world().layers().IndexOf(layer));
        plant.SetTag(layer);
        plant.transform().SetPosition(at);
        plant.AddComponent<engine::BoxCollider2D>()->size = {1.0f, 1.0f};
        plant.AddComponent<game::BaseOder>()->row = row;
        plant.AddComponent<game::HealPlants>()->SetBasicHealth(kFullHealth);
        return plant;
    }
    static int Health(const engine::GameObject& plant) {
        return plant.GetComponent<game::HealPlants>()->currentHealth;
    }

    std::vector<game::MonterAttack*> Strikes() {
        std::vector<game::MonterAttack*> all;
        for (engine::GameObject* root : world().roots()) {
            for (game::MonterAttack* a : root->GetComponentsInChildren<game::MonterAttack>(true)) {
                all.push_back(a);
            }
        }
        return all;
    }

  private:
    int plants_ = 0;
};

}  // namespace strike_testing
