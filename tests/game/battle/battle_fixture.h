#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/ObjectTree.h"
#include "game/GameTypes.h"
#include "game/battle/BattleTypes.h"
#include "game/battle/GameManager.h"
#include "game/content/ContentTypes.h"
#include "game/content/PrefKeys.h"
#include "game/grid/GridTypes.h"
#include "game/monsters/MonsterTypes.h"
#include "game/skills/SkillTypes.h"
#include "support/TestWorld.h"
#include "support/TraceFile.h"

namespace battle_testing {

// Positions of the fixture's levels in tables/DataLevel.json.
enum FixtureLevel : int {
    kBarExample = 0,  // five rows, waits 5, 10, 15, three preview monsters
    kOneRow = 1,
    kThreeRows = 2,
    kTwoRows = 3,
    kFourRows = 4,
    kOneEntry = 5,
    kNoEntries = 6,
    kMixedTypes = 7,  // a boss, a record of an unknown type, a monster
    kFiveRows = 8,
    kWalkers = 9,  // two monsters with the monster behaviour, one second apart
};

inline constexpr double kOpeningLength = 22.0;

// The battle scene of tests/data/battle: a controller, five rows of two cells, five cannons,
// four blockers, five seed cards, the head-up display and the wave bar.
class BattleTest : public ::testing::Test {
  public:
    BattleTest() : t(HEDGEROW_TEST_DATA "/battle"), scenes(*t.assets) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterGameTypes(t.types);
        t.trace.SetListener([this](const nlohmann::json& e) { events.push_back(e); });
    }
    // Stores the level as the level select does and opens the battle scene.
    game::GameManager& Open(int level) {
        events.clear();
        t.prefs.SetInt(game::kSelectedLevelKey, level);
        t.world().SetSceneSource(&scenes);
        EXPECT_TRUE(t.world().LoadSceneNow("Game"));
        game::GameManager* manager = game::GameManager::instance.get();
        EXPECT_NE(manager, nullptr) << (t.log.Lines().empty() ? "" : t.log.Lines().back());
        return *manager;
    }
    // Opens the level, presses play and runs the opening up to the start of the wave.
    game::GameManager& OpenAtWave(int level) {
        game::GameManager& manager = Open(level);
        manager.StartGame({0, 1, 2, 0, 1}, {});
        StepUntil("wave_start");
        return manager;
    }

    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* found = t.world().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    std::string StateOf(const std::string& path) {
        const auto* animator = Find(path).GetComponent<engine::Animator>();
        return animator != nullptr ? animator->CurrentState() : std::string();
    }

    std::vector<nlohmann::json> Events(const std::string& ev) const {
        return testing_support::EventsNamed(events, ev);
    }
    // Steps frames until an event of that name has been traced (at most limit seconds).
    void StepUntil(const std::string& ev, double limit = 60.0) {
        const double end = t.world().time().time() + limit;
        while (Events(ev).empty() && t.world().time().time() < end) {
            t.Step();
        }
        ASSERT_FALSE(Events(ev).empty()) << "no " << ev << " within " << limit << " s";
    }
    double Now() { return t.world().sceneTime(); }

    testing_support::TestWorld t;
    engine::FileSceneSource scenes;
    std::vector<nlohmann::json> events;
};

}  // namespace battle_testing
