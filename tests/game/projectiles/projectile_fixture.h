#pragma once

#include <gtest/gtest.h>

#include <cmath>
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
#include "game/grid/BaseOder.h"
#include "game/monsters/MonterHealth.h"
#include "game/projectiles/BulletAutoDestroy.h"
#include "game/projectiles/BulletBase.h"
#include "game/projectiles/ProjectileTypes.h"
#include "support/PhysicsWorldTest.h"

namespace projectile_testing {

// Frames of 1/20 s: the poison's 0.2 s and 1 s, and the lifetimes used here, are whole numbers
// of frames.
constexpr double kStep = 0.05;

inline int FramesIn(double seconds) {
    return static_cast<int>(std::lround(seconds / kStep));
}

// Records the rows it is told by "SetOderByRow" (a stand-in for a trail or an effect).
class RowProbe : public engine::Component {
  public:
    std::vector<int> rows;
    void SetOderByRow(int row) { rows.push_back(row); }
};

// A world with physics, the game's types and the fixture content of tests/data/projectiles.
// Monsters walk nowhere here: they are placed where a test wants them.
class ProjectileTest : public testing_support::PhysicsWorldTest {
  protected:
    ProjectileTest() : PhysicsWorldTest(HEDGEROW_TEST_DATA "/projectiles", kStep) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterGameTypes(t.types);
        if (t.types.Find("BulletBase") == nullptr) {
            game::RegisterProjectileTypes(t.types);
        }
        t.types.Component<RowProbe>("RowProbe").Method("SetOderByRow", &RowProbe::SetOderByRow);
    }

    // A copy of a fixture template at a place.
    engine::GameObject& Spawn(const std::string& path, engine::Vec3 at) {
        auto original = Load<engine::Template>(path);
        return world().Instantiate(*original->root, at);
    }
    // What a shooter does on release: the copy, "SetRowOder" with its row, then its damage.
    game::BulletBase& Release(int row, engine::Vec3 at, int damage = 20,
                              const std::string& path = "templates/Pea.json") {
        engine::GameObject& projectile = Spawn(path, at);
        world().SendMessage(projectile, "SetRowOder", row, engine::SendMode::RequireReceiver);
        auto* bullet = projectile.GetComponent<game::BulletBase>();
        bullet->damage = damage;
        return *bullet;
    }
    // An impact of the given type in a row, with a 1 × 1 trigger area centred on at.
    game::BulletAutoDestroy& AddImpact(game::ExploType type, int row, engine::Vec3 at,
                                       int damage = 10) {
        engine::GameObject& object = world().CreateObject("Impact");
        object.transform().SetPosition(at);
        object.AddComponent<engine::BoxCollider2D>()->size = {1.0f, 1.0f};
        auto* impact = object.AddComponent<game::BulletAutoDestroy>();
        impact->type = type;
        impact->autoDestroy = false;
        impact->SetRowOder(row);
        impact->damage = damage;
        return *impact;
    }
    // A monster root: hit points, a row and a 0.6 × 1 box standing on its position.
    engine::GameObject& AddMonster(const std::string& name, int row, engine::Vec3 at,
                                   int health = 100, const std::string& layer = "Zombies") {
        engine::GameObject& monster = world().CreateObject(name);
        monster.SetLayer(world().layers().IndexOf(layer));
        monster.SetTag("Zombies");
        monster.transform().SetPosition(at);
        monster.AddComponent<game::MonterHealth>()->SetMaxHealth(health);
        monster.AddComponent<game::BaseOder>()->row = row;
        auto* box = monster.AddComponent<engine::BoxCollider2D>();
        box->size = {0.6f, 1.0f};
        box->offset = {0.0f, 0.5f};
        return monster;
    }
    static int Health(const engine::GameObject& monster) {
        return monster.GetComponent<game::MonterHealth>()->currentHealth;
    }

    // Every impact object alive, in creation order of the roots.
    std::vector<game::BulletAutoDestroy*> Impacts() {
        std::vector<game::BulletAutoDestroy*> all;
        for (engine::GameObject* root : world().roots()) {
            if (auto* impact = root->GetComponent<game::BulletAutoDestroy>()) {
                all.push_back(impact);
            }
        }
        return all;
    }
};

}  // namespace projectile_testing
