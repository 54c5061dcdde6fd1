/*
 * Gives sound tests a temporary content folder, scenes written as JSON text and a world that plays
 * into a dummy sound device. The fixture's constructor registers the types and writes the scenes
 * and the press template. The world itself is built on the first call to world(), which stepping,
 * opening a scene and listing the managers all go through. A test opens a scene, steps frames and
 * then reads the trace events gathered in `events` or the managers found in the world.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio_held_device.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ObjectTree.h"
#include "engine/prefs/PrefStore.h"
#include "game/settings/SettingsSoundTypes.h"
#include "game/settings/SoundManager.h"
#include "support/TraceFile.h"

namespace sound_testing {

// A content folder for one test: the shipped sounds, plus scenes and templates it writes.
class ScratchContent {
  public:
    // The folder name joins the process id and the running test's name, so tests run in parallel
    // processes do not share files. A test must be running, since current_test_info() is null
    // outside one.
    ScratchContent() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name) {
            // Parameterized tests have '/' in their names, which would nest the path:
            // "Crow/Suite.Case/two" becomes "Crow_Suite.Case_two".
            c = (c == '/') ? '_' : c;
        }
        root_ = std::filesystem::temp_directory_path() /
                ("hedgerow-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an earlier run with the same process id may have left; creating the link
        // below throws if it already exists.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        // A link, not a copy: remove_all deletes the link without following it, so the shipped
        // sounds survive the cleanup.
        std::filesystem::create_directory_symlink(
            std::filesystem::path(HEDGEROW_ASSETS_DIR) / "sounds", root_ / "sounds");
    }
    ~ScratchContent() {
        std::error_code ignored;
        // With an error_code a failed removal is ignored; the other overload throws, which would
        // end the program from a destructor.
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would name the same folder, and whichever was destroyed first would delete it under
    // the other.
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    std::string root() const { return root_.string(); }
    // `path` must be relative, because operator/ drops root_ in front of an absolute one. The
    // stream is a temporary, so the file is flushed and closed when its statement ends.
    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }

  private:
    std::filesystem::path root_;
};

// The sound player as a scene authors it: music and effect sources below the manager, the five
// numbered effects and the press effect template.
inline std::string SoundManagerObject(const std::string& listSound) {
    // listSound is pasted in without quotes, so it must already be JSON text, such as a result of
    // JsonList.
    return R"({"name": "SoundManager",
      "components": [{"type": "SoundManager", "BgMusic": "SoundManager/Music",
        "MusicList": ["sounds/music_meadow.wav"], "SoundGame": "SoundManager/Effects",
        "listSound": )" +
           listSound + R"(, "UI_Press": "templates/ui_press.json"}],
      "children": [
        {"name": "Music", "components": [{"type": "AudioSource",
          "clip": "sounds/music_meadow.wav", "loop": true}]},
        {"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": false}]}
      ]})";
}

inline const std::vector<std::string> kEffects = {
    "sounds/sfx_victory.wav", "sounds/sfx_defeat.wav", "sounds/sfx_wave_start.wav",
    "sounds/sfx_plant_dies.wav", "sounds/sfx_monster_dies.wav"};

// {"a", "b"} gives ["a", "b"] and an empty list gives []. Items are not escaped, so they must not
// contain quotes or backslashes.
inline std::string JsonList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        out += (i > 0 ? ", \"" : "\"") + items[i] + "\"";
    }
    return out + "]";
}

// A world with a preference store, a held dummy sound device and scenes from ScratchContent:
// "Menu" and "Game" each hold a sound manager, "Plain" holds none.
class SoundSceneTest : public ::testing::Test {
  protected:
    // Members are initialized in declaration order, so types, log and content have to stay
    // declared above assets, which is built from them.
    SoundSceneTest() : assets(content.root(), types, log), prefs(engine::PrefStore::InMemory()) {
        log.SetEcho(false);
        engine::RegisterEngineTypes(types);
        game::RegisterSettingsSoundTypes(types);
        engine::RegisterEngineAssets(assets);
        trace.SetListener([this](const nlohmann::json& e) { events.push_back(e); });

        const std::string manager = SoundManagerObject(JsonList(kEffects));
        content.Write("scenes/Menu.json", R"({"objects": [)" + manager + R"(, {"name": "Home"}]})");
        content.Write("scenes/Game.json",
                      R"({"objects": [)" + manager + R"(, {"name": "Board"}]})");
        content.Write("scenes/Plain.json", R"({"objects": [{"name": "Board"}]})");
        content.Write("templates/ui_press.json", R"({"name": "UI_Press", "position": [5, 5, 5],
            "rotation": 30,
            "components": [{"type": "AudioSource", "clip": "sounds/ui_press.wav"},
                           {"type": "SoundFX"}],
            "children": [{"name": "Look", "position": [0.5, 0.25]}]})");
    }
    // The world goes first, while the device, assets, trace and `events` it was given or reports
    // to still exist.
    ~SoundSceneTest() override { world_.reset(); }

    // Built on first use, so a test can still write files or set preferences after the constructor
    // and before the world exists.
    engine::World& world() {
        if (!world_) {
            world_ = std::make_unique<engine::World>(
                engine::WorldContext{types, assets, assets.layers(), log, trace, &prefs});
            world_->time().SetFixedStep(kStep);
            world_->AddSystem(std::make_unique<engine::AudioSystem>(*device));
            world_->SetSceneSource(&scenes);
        }
        return *world_;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world().Step(kStep);
        }
    }
    // Loads a scene and runs its first frame (the sources that play on awake start in it).
    void Open(const std::string& scene) {
        // A failed ASSERT leaves only Open: no frame is run, but the calling test continues.
        ASSERT_TRUE(world().LoadSceneNow(scene)) << scene;
        Step();
    }
    std::vector<nlohmann::json> Events(const std::string& ev) const {
        return testing_support::EventsNamed(events, ev);
    }
    std::vector<game::SoundManager*> Managers() {
        std::vector<game::SoundManager*> all;
        for (engine::GameObject* root : world().roots()) {
            for (auto* m : root->GetComponentsInChildren<game::SoundManager>(true)) {
                all.push_back(m);
            }
        }
        return all;
    }

    static constexpr double kStep = 1.0 / 60.0;

    engine::Log log;
    engine::Trace trace;
    engine::TypeRegistry types;
    ScratchContent content;
    engine::Assets assets;
    engine::PrefStore prefs;
    audio_testing::HeldAudioDevice device{log};
    engine::FileSceneSource scenes{assets};
    std::vector<nlohmann::json> events;

  private:
    std::unique_ptr<engine::World> world_;
};

}  // namespace sound_testing
