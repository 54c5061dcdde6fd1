#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ObjectTree.h"
#include "engine/input/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "game/GameTypes.h"
#include "game/settings/DeviceLanguage.h"
#include "game/settings/ScreenPointer.h"
#include "support/TestWorld.h"
#include "support/TraceFile.h"

namespace menu_testing {

// The scenes around the battle as shipped in assets/scenes, in a world with every game type, a
// pointer at a fixed place (so press effects leave "Press" objects) and the language of a run.
class MenuSceneTest : public ::testing::Test {
  protected:
    MenuSceneTest() : scenes(*t.assets) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterGameTypes(t.types);
        t.trace.SetListener([this](const nlohmann::json& e) { events.push_back(e); });
    }

    // Before the first scene: the language the run reports for the device, or (chosenForRun)
    // the one the command line chose.
    void UseLanguage(bool vietnamese, bool chosenForRun = false) {
        vietnamese_ = vietnamese;
        chosenForRun_ = chosenForRun;
    }

    void Open(const std::string& scene) {
        engine::World& w = World();
        ASSERT_TRUE(w.LoadSceneNow(scene)) << scene;
    }
    // Opens a scene and runs its first frame.
    void OpenAndStep(const std::string& scene) {
        Open(scene);
        t.Step();
    }

    engine::World& World() {
        engine::World& w = t.world();
        if (!installed_) {
            installed_ = true;
            w.SetSceneSource(&scenes);
            w.AddSystem(std::make_unique<game::DeviceLanguage>(vietnamese_, chosenForRun_));
            w.AddSystem(std::make_unique<game::ScreenPointer>(
                [] {
                    return engine::Vec2{3.0f, 4.0f};
                },
                [](engine::Vec2 s) {
                    return engine::Vec3{s.x, s.y, 0.0f};
                }));
        }
        return w;
    }

    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* found = t.world().Find(path);
        EXPECT_NE(found, nullptr) << path;
        if (found == nullptr) {
            throw std::runtime_error("no object " + path);
        }
        return *found;
    }
    bool Has(const std::string& path) { return t.world().Find(path) != nullptr; }
    bool ShowBool(const std::string& path) {
        return Object(path).GetComponent<engine::Animator>()->GetBool("show");
    }
    std::string TextOf(const std::string& path) {
        return Object(path).GetComponent<engine::Text>()->text;
    }
    void Click(const std::string& path) { Object(path).GetComponent<engine::Button>()->Click(); }
    int Int(const std::string& key, int fallback = -999) { return t.prefs.GetInt(key, fallback); }

    // Press effects shown so far.
    int Presses() {
        int count = 0;
        for (const engine::GameObject* root : t.world().roots()) {
            count += root->name() == "Press" ? 1 : 0;
        }
        return count;
    }
    std::vector<nlohmann::json> Events(const std::string& ev) const {
        return testing_support::EventsNamed(events, ev);
    }
    // The scene a scene load was last asked for, or "".
    std::string RequestedScene() const {
        auto asked = Events("scene_request");
        return asked.empty() ? "" : asked.back()["name"].get<std::string>();
    }

    testing_support::TestWorld t;
    engine::FileSceneSource scenes;
    std::vector<nlohmann::json> events;

  private:
    bool vietnamese_ = false;
    bool chosenForRun_ = false;
    bool installed_ = false;
};

}  // namespace menu_testing
