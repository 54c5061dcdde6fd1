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
#include "game/GameTypes.h"
#include "game/battle/GameManager.h"
#include "game/content/DataPlants.h"
#include "game/grid/BaseOder.h"
#include "game/grid/Cell.h"
#include "game/plants/BasePlant.h"
#include "game/plants/HealPlants.h"
#include "game/plants/PlantTypes.h"
#include "game/projectiles/ProjectileTypes.h"
#include "game/settings/SoundManager.h"
#include "support/PhysicsWorldTest.h"
#include "support/SoundPlayer.h"

namespace plant_testing {

// The fixture figure's animation lengths (figures/shooter.json).
constexpr float kAttackSeconds = 1.25f;
constexpr float kIdleSeconds = 1.0f;

// The plant templates' line cast runs from (0.5, 0.5) to (4.5, 0.5) relative to the plant.
constexpr float kStartX = 0.5f;
constexpr float kLineY = 0.5f;
constexpr float kRange = 4.0f;

// Rows lie this far apart, so that the colliders of one row never reach another's line.
constexpr float kRowSpacing = 2.0f;
inline float RowY(int row) {
    return -kRowSpacing * static_cast<float>(row);
}

inline game::DataPlants::Plant Record(int health = 100, int damage = 20, float delay = 0.5f) {
    game::DataPlants::Plant record;
    record.name = "plant.test.name";
    record.id = 1;
    record.health = health;
    record.damage = damage;
    record.delay = delay;
    record.price = 100;
    return record;
}

// A world with physics, the game's types and the fixture content of tests/data/plants, stepping
// in fixed frames of the given length.
class PlantTest : public testing_support::PhysicsWorldTest {
  protected:
    explicit PlantTest(double step) : PhysicsWorldTest(HEDGEROW_TEST_DATA "/plants", step) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterGameTypes(t.types);
        // Until the game's registration lists them.
        if (t.types.Find("BulletBase") == nullptr) {
            game::RegisterProjectileTypes(t.types);
        }
        if (t.types.Find("BasePlant") == nullptr) {
            game::RegisterPlantTypes(t.types);
        }
    }

    engine::GameObject& AddCell(int row) {
        engine::GameObject& object = world().CreateObject("Cell" + std::to_string(cells_++));
        object.AddComponent<game::Cell>()->row = row;
        return object;
    }

    // What planting does: an inactive copy of the template at the place, the row for its whole
    // hierarchy, the record and the cell, then activation and the cell taken.
    engine::GameObject& Plant(const std::string& path, int row, float x,
                              const game::DataPlants::Plant& record = Record(),
                              engine::GameObject* cell = nullptr) {
        auto plantTemplate = Load<engine::Template>(path);
        engine::GameObject& plant =
            world().Instantiate(*plantTemplate->root, engine::Vec3{x, RowY(row), 0.0f});
        EXPECT_FALSE(plant.activeSelf()) << "templates are stored inactive";
        plant.GetComponent<game::BaseOder>()->FindChildSetRow(plant.transform(), row);
        auto* base = plant.GetComponent<game::BasePlant>();
        base->SetPlantData(record);
        base->SetCell(cell);
        plant.SetActive(true);
        if (cell != nullptr) {
            cell->GetComponent<game::Cell>()->SetHasPlant(true);
        }
        return plant;
    }

    // A collider on the layer "Zombies", standing on the row's ground at x: a box of 0.6 × 1.2
    // from y up. Tagged "Zombies" unless told otherwise; its BaseOder holds `row`.
    engine::GameObject& AddMonster(int row, float x, float groundY,
                                   const std::string& tag = "Zombies") {
        engine::GameObject& monster = world().CreateObject("Monster" + std::to_string(monsters_++));
        monster.SetLayer(world().layers().IndexOf("Zombies"));
        monster.SetTag(tag);
        monster.transform().SetPosition({x, groundY, 0.0f});
        auto* box = monster.AddComponent<engine::BoxCollider2D>();
        box->size = {0.6f, 1.2f};
        box->offset = {0.0f, 0.6f};
        monster.AddComponent<game::BaseOder>()->row = row;
        return monster;
    }
    engine::GameObject& AddMonster(int row, float x) { return AddMonster(row, x, RowY(row)); }

    // A battle whose lawn ends at x: its controller with one cell, whose collider's right side
    // is there. Plants look no further than a little past it.
    game::GameManager& AddLawn(float rightEdge) {
        engine::GameObject& cell = AddCell(0);
        constexpr float kCellWidth = 0.6f;
        cell.AddComponent<engine::BoxCollider2D>()->size = {kCellWidth, kCellWidth};
        cell.transform().SetPosition({rightEdge - kCellWidth / 2, 0.0f, 0.0f});
        engine::GameObject& battle = world().CreateObject("Battle");
        battle.SetActive(false);
        auto* manager = battle.AddComponent<game::GameManager>();
        manager->GridCell.emplace_back(&cell);
        battle.SetActive(true);
        return *manager;
    }

    // The sound player with five numbered effects; effect k is named "sounds/effect<k>.wav".
    void AddSoundPlayer() { testing_support::AddSoundPlayer(world()); }

    // Live objects of the world whose name is `name`, roots only.
    std::vector<engine::GameObject*> Roots(const std::string& name) {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* root : world().roots()) {
            if (root->name() == name && !root->destroying()) {
                found.push_back(root);
            }
        }
        return found;
    }

  private:
    int cells_ = 0;
    int monsters_ = 0;
};

}  // namespace plant_testing
