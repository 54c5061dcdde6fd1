#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/data/ObjectTree.h"
#include "engine/input/Button.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Text.h"
#include "game/ads/AdsTypes.h"
#include "game/ads/admobads.h"
#include "game/battle/BattleEndTypes.h"
#include "game/battle/BattleTypes.h"
#include "game/battle/GameManager.h"
#include "game/content/ContentTypes.h"
#include "game/content/PrefKeys.h"
#include "game/settings/ScreenPointer.h"
#include "game/settings/SettingsSoundTypes.h"
#include "game/settings/SoundManager.h"
#include "support/TestWorld.h"
#include "support/TraceFile.h"

namespace battle_end_testing {

// Number of levels in tests/data/battle_end/tables/DataLevel.json.
inline constexpr int kLevelCount = 4;

// Marks each press effect in the trace as it appears ("press").
class PressMark : public engine::Component {
  public:
    void Awake() override {
        if (world().trace().enabled()) {
            world().trace().Emit("press");
        }
    }
};

// What the battle finds in the store as it opens.
struct Stored {
    int level = 0;
    std::optional<int> unlock;
    std::optional<int> gold;

    Stored& Level(int v) {
        level = v;
        return *this;
    }
    Stored& Unlock(std::optional<int> v) {
        unlock = v;
        return *this;
    }
    Stored& Gold(std::optional<int> v) {
        gold = v;
        return *this;
    }
};

// The battle scene of tests/data/battle_end: the controller with the three result panels (each
// with its numbers and three bound buttons), the gift confirmation and the end trigger at x = -6.
// Around it, built in code: the sound player (effect k is "sounds/effect<k>.wav", the press effect
// a PressMark), a pointer, and optionally the ads controller.
class EndTest : public ::testing::Test {
  public:
    EndTest() : t(HEDGEROW_TEST_DATA "/battle_end"), scenes(*t.assets) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterContentTypes(t.types);
        game::RegisterBattleTypes(t.types);
        game::RegisterSettingsSoundTypes(t.types);
        game::RegisterBattleEndTypes(t.types);
        game::RegisterAdsTypes(t.types);
        t.types.Component<PressMark>("PressMark");
        t.trace.SetListener([this](const nlohmann::json& e) { events.push_back(e); });
    }

    engine::World& world() {
        engine::World& w = t.world();
        if (!systems_) {
            systems_ = true;
            w.AddSystem(std::make_unique<engine::PhysicsSystem>());
            w.AddSystem(std::make_unique<game::ScreenPointer>(
                [] {
                    return engine::Vec2{10, 10};
                },
                [](engine::Vec2) {
                    return engine::Vec3{0, 0, 0};
                }));
            w.SetSceneSource(&scenes);
        }
        return w;
    }

    game::GameManager& Open(const Stored& stored = {}, bool withAds = true) {
        t.prefs.SetInt(game::kSelectedLevelKey, stored.level);
        if (stored.unlock) {
            t.prefs.SetInt(game::kUnlockLevelKey, *stored.unlock);
        }
        if (stored.gold) {
            t.prefs.SetInt(game::kPlayerGoldKey, *stored.gold);
        }
        AddSoundPlayer();
        if (withAds) {
            world().CreateObject("Ads").AddComponent<game::admobads>();
        }
        EXPECT_TRUE(world().LoadSceneNow("Game"));
        events.clear();
        game::GameManager* manager = game::GameManager::instance.get();
        EXPECT_NE(manager, nullptr) << (t.log.Lines().empty() ? "" : t.log.Lines().back());
        return *manager;
    }

    // The last death of the wave: the victory sequence starts.
    void WinNow(game::GameManager& manager) {
        manager.monterCounter = 1;
        manager.UpdateListMonter(world().CreateObject("LastMonster"));
    }
    // Steps frames until an event of that name has been traced (at most limit frames).
    void StepUntil(const std::string& ev, int limit = 1200) {
        for (int i = 0; i < limit && Events(ev).empty(); ++i) {
            t.Step();
        }
        ASSERT_FALSE(Events(ev).empty()) << "no " << ev << " within " << limit << " frames";
    }
    // Wins now and runs the victory sequence until its panel has opened.
    void WinAndOpenPanel(game::GameManager& manager) {
        WinNow(manager);
        StepUntil("victory");
    }

    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* found = world().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The two number texts of a panel: the battle's gold, the total.
    std::string GoldText(const std::string& panel) {
        return Find("Canvas/" + panel + "/Content/Gold").GetComponent<engine::Text>()->text;
    }
    std::string TotalText(const std::string& panel) {
        return Find("Canvas/" + panel + "/Content/Total").GetComponent<engine::Text>()->text;
    }
    void Click(const std::string& path) { Find(path).GetComponent<engine::Button>()->Click(); }
    bool Shown(const std::string& path) {
        return Find(path).GetComponent<engine::Animator>()->GetBool("show");
    }

    std::vector<nlohmann::json> Events(const std::string& ev) const {
        return testing_support::EventsNamed(events, ev);
    }
    // Names of the events of interest, in trace order.
    std::vector<std::string> Sequence(const std::vector<std::string>& of) const {
        std::vector<std::string> names;
        for (const auto& e : events) {
            const std::string name = e["ev"];
            if (std::find(of.begin(), of.end(), name) != of.end()) {
                names.push_back(name);
            }
        }
        return names;
    }
    std::vector<int> Writes(std::string_view key) const {
        std::vector<int> values;
        for (const auto& e : Events("prefs_write")) {
            if (e["key"] == key) {
                values.push_back(e["value"]);
            }
        }
        return values;
    }
    // The sound numbers played, in order.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> clips;
        for (const auto& e : Events("sound")) {
            clips.push_back(e["clip"]);
        }
        return clips;
    }
    size_t LogCount(std::string_view text) const {
        size_t n = 0;
        for (const std::string& line : t.log.Lines()) {
            n += line.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // The times the battle asked the ads controller for an interstitial.
    size_t Interstitials() const {
        size_t n = 0;
        for (const auto& e : Events("ads_ask")) {
            n += e["format"] == "interstitial" ? 1 : 0;
        }
        return n;
    }
    size_t RewardedAsks() const { return Events("ads_ask").size() - Interstitials(); }
    float TimeScale() { return world().time().timeScale(); }

    testing_support::TestWorld t;
    engine::FileSceneSource scenes;
    std::vector<nlohmann::json> events;

  private:
    void AddSoundPlayer() {
        engine::GameObject& root = world().CreateObject("SoundManager");
        engine::GameObject& effects = world().CreateObject("Effects", &root.transform());
        auto* source = effects.AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        auto* manager = root.AddComponent<game::SoundManager>();
        manager->SoundGame = source;
        for (int k = 0; k < 5; ++k) {
            const std::string path = "sounds/effect" + std::to_string(k) + ".wav";
            manager->listSound.emplace_back(std::make_shared<engine::AudioClip>(), path);
        }
        std::string error;
        auto press = t.assets->TryLoad<engine::Template>("templates/press.json", error);
        EXPECT_TRUE(press) << error;
        manager->UI_Press = engine::TemplateRef(press, "templates/press.json");
    }

    bool systems_ = false;
};

}  // namespace battle_end_testing
