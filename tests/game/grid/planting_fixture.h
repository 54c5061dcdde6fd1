#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/ObjectTree.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerSpace.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/GameTypes.h"
#include "game/battle/GameManager.h"
#include "game/content/PrefKeys.h"
#include "game/grid/BaseOder.h"
#include "game/grid/PlantingTypes.h"
#include "game/pickups/SunTypes.h"
#include "game/plants/BasePlant.h"
#include "game/plants/CannonTypes.h"
#include "game/plants/PlantTypes.h"
#include "support/TestWorld.h"
#include "support/TraceFile.h"

namespace planting_testing {

// Two cells of row 2 (ids 4 and 5), by their world points.
inline constexpr engine::Vec2 kCell20{-3.0f, 0.0f};
inline constexpr engine::Vec2 kCell21{-2.0f, 0.0f};
// One frame of the test world.
inline constexpr float kDt = static_cast<float>(testing_support::TestWorld::kStep);

// Positions of the fixture's levels in tables/DataLevel.json.
enum FixtureLevel : int {
    kAllRows = 0,
    kThreeRows = 1,  // rows 0 and 4 are blocked
};

// A plant kind that notes what it had been given when it became active.
class PlantProbe : public game::BasePlant {
  public:
    int32_t idAtStart = -1;
    bool cellAtStart = false;
    int32_t rowAtStart = -1;
    void OnEnable() override {
        idAtStart = plantData.id;
        cellAtStart = static_cast<bool>(cell);
        if (const auto* order = gameObject().GetComponent<game::BaseOder>()) {
            rowAtStart = order->Row();
        }
    }
};

// The battle scene of tests/data/planting: a controller, the head-up display with the sun count,
// a canvas with three seed cards, cells in five rows (two columns each, and two cells A and B of
// row 2 that overlap), five loaded cannons, and the sun and gold templates. The camera shows 10
// world units top to bottom on a 1280×720 screen.
class FieldTest : public ::testing::Test {
  public:
    FieldTest() : t(HEDGEROW_TEST_DATA "/planting"), scenes(*t.assets) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterGameTypes(t.types);
        if (t.types.Find("Sun") == nullptr) {
            game::RegisterSunTypes(t.types);
        }
        if (t.types.Find("ItemDrag") == nullptr) {
            game::RegisterPlantingTypes(t.types);
        }
        if (t.types.Find("BasePlant") == nullptr) {
            game::RegisterPlantTypes(t.types);
        }
        if (t.types.Find("CannonSoul") == nullptr) {
            game::RegisterCannonTypes(t.types);
        }
        t.types.Component<PlantProbe>("PlantProbe").Base<game::BasePlant>();
        t.trace.SetListener([this](const nlohmann::json& e) { events.push_back(e); });
        t.world().AddSystem(std::make_unique<engine::PhysicsSystem>());
        input = &engine::InputSystem::Install(t.world());
    }

    // Stores the level as the level select does and opens the battle scene.
    game::GameManager& Open(int level = kAllRows) {
        events.clear();
        t.prefs.SetInt(game::kSelectedLevelKey, level);
        t.world().SetSceneSource(&scenes);
        EXPECT_TRUE(t.world().LoadSceneNow("Game"));
        game::GameManager* manager = game::GameManager::instance.get();
        EXPECT_NE(manager, nullptr) << (t.log.Lines().empty() ? "" : t.log.Lines().back());
        return *manager;
    }
    // Opens the level and fills the three cards with the plants of those ids.
    game::GameManager& OpenWithCards(const std::vector<int32_t>& plants, int level = kAllRows) {
        game::GameManager& manager = Open(level);
        manager.StartGame(plants, {});
        return manager;
    }

    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* found = t.world().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* component = Find(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    std::string StateOf(const std::string& path) {
        const auto* animator = Find(path).GetComponent<engine::Animator>();
        return animator != nullptr ? animator->CurrentState() : std::string();
    }
    // Live objects whose name is name, roots only.
    std::vector<engine::GameObject*> Roots(const std::string& name) {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* root : t.world().roots()) {
            if (root->name() == name && !root->destroying()) {
                found.push_back(root);
            }
        }
        return found;
    }

    std::vector<nlohmann::json> Events(const std::string& ev) const {
        return testing_support::EventsNamed(events, ev);
    }

    // Pointer input: canvas points for the cards, world points for the field.
    engine::Vec2 CanvasToScreen(engine::Vec2 canvas) {
        return engine::PointerSpace::Of(t.world()).CanvasToScreen(canvas);
    }
    engine::Vec2 WorldToScreen(engine::Vec2 world) {
        return engine::PointerSpace::Of(t.world()).WorldToScreen(world);
    }
    engine::Vec2 CardCentre(int k) {
        const engine::Vec3 at = Find("Canvas/Card" + std::to_string(k)).transform().localPosition();
        return CanvasToScreen({at.x, at.y});
    }
    void Send(engine::PointerInput::Type type, engine::Vec2 screen,
              engine::PointerId id = engine::kMousePointer) {
        const engine::PointerKind kind =
            id == engine::kMousePointer ? engine::PointerKind::Mouse : engine::PointerKind::Touch;
        input->Push(
            engine::PointerInput{type, id, kind, screen, engine::PointerInput::Units::Pixels});
    }
    // One frame each.
    void PressCard(int k, engine::PointerId id = engine::kMousePointer) {
        Send(engine::PointerInput::Type::Down, CardCentre(k), id);
        t.Step();
    }
    void MoveOnField(engine::Vec2 world, engine::PointerId id = engine::kMousePointer) {
        Send(engine::PointerInput::Type::Move, WorldToScreen(world), id);
        t.Step();
    }
    void ReleaseOnField(engine::Vec2 world, engine::PointerId id = engine::kMousePointer) {
        Send(engine::PointerInput::Type::Up, WorldToScreen(world), id);
        t.Step();
    }
    // Presses card k, drags it over the field points in order and releases at the last one.
    void DragCard(int k, const std::vector<engine::Vec2>& path,
                  engine::PointerId id = engine::kMousePointer) {
        PressCard(k, id);
        for (const engine::Vec2& p : path) {
            MoveOnField(p, id);
        }
        ReleaseOnField(path.back(), id);
    }

    testing_support::TestWorld t;
    engine::FileSceneSource scenes;
    engine::InputSystem* input = nullptr;
    std::vector<nlohmann::json> events;
};

}  // namespace planting_testing
