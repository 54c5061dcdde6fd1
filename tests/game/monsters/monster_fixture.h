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
#include "game/content/ContentTypes.h"
#include "game/content/DataMonter.h"
#include "game/grid/BaseOder.h"
#include "game/grid/GridTypes.h"
#include "game/monsters/MonsterTypes.h"
#include "game/monsters/MonterBase.h"
#include "game/monsters/MonterHealth.h"
#include "game/monsters/Movement.h"
#include "game/settings/SoundManager.h"
#include "support/PhysicsWorldTest.h"
#include "support/SoundPlayer.h"

namespace monster_testing {

// Frames of 1/8 s: every time in these tests is an exact sum of steps, so a timer that reaches
// its threshold equals it exactly.
constexpr double kStep = 0.125;

// The fixture figure's animation lengths (figures/walker.json).
constexpr float kAttackSeconds = 0.75f;
constexpr float kDeadSeconds = 2.5f;

// The reach of the fixture walker: from its root to one unit ahead (left), half a unit up.
constexpr float kReach = 1.0f;
constexpr float kRayHeight = 0.5f;

inline game::DataMonter::Monter Record(float speed = 2.0f, float delayAttack = 0.5f,
                                       int health = 100, int damage = 7) {
    game::DataMonter::Monter record;
    record.name = "walker";
    record.id = 3;
    record.info = "walks";
    record.healthBasic = health;
    record.damageBasic = damage;
    record.delayAttack = delayAttack;
    record.speedBasic = speed;
    return record;
}

// A world with physics, the monster types and the fixture content of tests/data/monsters.
// Monsters walk left from the right; plants are boxes on the layer "Plants".
class MonsterTest : public testing_support::PhysicsWorldTest {
  protected:
    MonsterTest() : PhysicsWorldTest(HEDGEROW_TEST_DATA "/monsters", kStep) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterGameTypes(t.types);
    }

    // A copy of the walker template, given a row and a place, not yet given a record.
    engine::GameObject& MakeMonster(int row, engine::Vec3 at,
                                    const std::string& path = "templates/Walker.json") {
        auto walker = Load<engine::Template>(path);
        engine::GameObject& monster = world().Instantiate(*walker->root);
        auto* oder = monster.GetComponent<game::BaseOder>();
        oder->FindChildSetRow(monster.transform(), row);
        monster.transform().SetPosition(at);
        return monster;
    }
    // What the wave does: the copy, its row, its place, its record, then the walk start.
    engine::GameObject& SpawnMonster(int row, engine::Vec3 at,
                                     const game::DataMonter::Monter& record = Record()) {
        engine::GameObject& monster = MakeMonster(row, at);
        auto* behaviour = monster.GetComponent<game::MonterBase>();
        behaviour->SetData(record);
        behaviour->SetWalk();
        return monster;
    }

    // A plant: a box of 0.8 × 1 standing on y (its left edge at x − 0.4, right edge at x + 0.4).
    engine::GameObject& AddPlant(int row, engine::Vec3 at, const std::string& tag = "Plants") {
        engine::GameObject& plant = world().CreateObject("Plant" + std::to_string(plants_++));
        plant.SetLayer(world().layers().IndexOf("Plants"));
        plant.SetTag(tag);
        plant.transform().SetPosition(at);
        auto* box = plant.AddComponent<engine::BoxCollider2D>();
        box->size = {0.8f, 1.0f};
        box->offset = {0.0f, 0.5f};
        plant.AddComponent<game::BaseOder>()->row = row;
        return plant;
    }

    // The battle controller, expecting `deaths` more deaths before victory.
    game::GameManager& AddBattle(int deaths = 5) {
        engine::GameObject& battle = world().CreateObject("Battle");
        auto* manager = battle.AddComponent<game::GameManager>();
        manager->monterCounter = deaths;
        return *manager;
    }

    // The sound player with five numbered effects; effect k is named "sounds/effect<k>.wav".
    game::SoundManager& AddSoundPlayer() { return testing_support::AddSoundPlayer(world()); }

    // The "to" states of the monster's state changes, in order.
    std::vector<std::string> States() const {
        std::vector<std::string> to;
        for (const auto& e : Events("monster_state")) {
            to.push_back(e["to"].get<std::string>());
        }
        return to;
    }
    // Steps until the monster has changed to the state (at most `limit` frames).
    void StepUntilState(const game::MonterBase& monster, game::MonterState state, int limit = 400) {
        for (int i = 0; i < limit && monster.state != state; ++i) {
            Step();
        }
        ASSERT_EQ(monster.state, state);
    }

  private:
    int plants_ = 0;
};

}  // namespace monster_testing
