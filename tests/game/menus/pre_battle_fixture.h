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
#include "game/battle/BattleTypes.h"
#include "game/battle/GameManager.h"
#include "game/content/ContentTypes.h"
#include "game/grid/GridTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/menus/PlantAndSkill.h"
#include "game/settings/ScreenPointer.h"
#include "game/settings/SettingsSoundTypes.h"
#include "game/settings/SoundManager.h"
#include "support/TestWorld.h"
#include "support/TraceFile.h"

namespace pre_battle_testing {

// The battle scene "Table" of tests/data/menus: a battle controller that opens the pre-battle
// table, the table with its cards, slots, info panel, shop and play buttons, five seed cards, and
// a sound player whose press effect leaves a "Press" object at the pointer.
//
// The fixture's plants (ids 0 to 8, stored out of order) unlock at level positions
// 0 0 0 1 2 2 3 1 5 and cost 50 + 25 * id; the magic items have ids 0 to 6.
class PreBattleTest : public ::testing::Test {
  protected:
    PreBattleTest() : t(HEDGEROW_TEST_DATA "/menus"), scenes(*t.assets) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterContentTypes(t.types);
        game::RegisterBattleTypes(t.types);
        game::RegisterGridTypes(t.types);
        game::RegisterSettingsSoundTypes(t.types);
        game::RegisterMenuTypes(t.types);
        t.trace.SetListener([this](const nlohmann::json& e) { events.push_back(e); });
        for (int id = 0; id < 9; ++id) {
            const std::string k = "plant." + std::to_string(id);
            t.prefs.SetString(k + ".name", "Name " + std::to_string(id));
            t.prefs.SetString(k + ".info", "Info " + std::to_string(id));
            t.prefs.SetString(k + ".power", "Power " + std::to_string(id));
            t.prefs.SetString(k + ".soul", "Soul " + std::to_string(id));
        }
    }

    // Opens the battle scene at a level position and runs its first frame, in which the table
    // builds itself.
    void Open(int level) {
        OpenScene(level);
        t.Step();
    }
    // The scene as it is loaded: the table is active and has not built itself yet.
    void OpenScene(int level) {
        t.prefs.SetInt("Selected_Level", level);
        engine::World& w = t.world();
        w.SetSceneSource(&scenes);
        w.AddSystem(std::make_unique<game::ScreenPointer>(
            [] {
                return engine::Vec2{3.0f, 4.0f};
            },
            [](engine::Vec2 s) {
                return engine::Vec3{s.x, s.y, 0.0f};
            }));
        engine::GameObject& sound = w.CreateObject("Sound");
        sound.AddComponent<game::SoundManager>()->UI_Press =
            Load<engine::Template>("templates/Press.json");
        ASSERT_TRUE(w.LoadSceneNow("Table"));
        engine::GameObject* object = w.Find("Canvas/Table");
        ASSERT_NE(object, nullptr);
        table = object->GetComponent<game::PlantAndSkill>();
        ASSERT_NE(table, nullptr);
    }

    template <class T>
    engine::AssetRef<T> Load(const std::string& path) {
        std::string error;
        auto asset = t.assets->TryLoad<T>(path, error);
        EXPECT_TRUE(asset) << error;
        return engine::AssetRef<T>(asset, path);
    }

    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* found = t.world().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    bool ShowBool(const std::string& path) {
        return Object(path).GetComponent<engine::Animator>()->GetBool("show");
    }
    std::string TextOf(const std::string& path) {
        return Object(path).GetComponent<engine::Text>()->text;
    }

    engine::GameObject& PlantCard(int id) { return *table->plants.at(id); }
    engine::GameObject& MagicCard(int id) { return *table->items.at(id); }
    void Click(engine::GameObject& object) { object.GetComponent<engine::Button>()->Click(); }
    void ClickPlants(const std::vector<int>& ids) {
        for (int id : ids) {
            Click(PlantCard(id));
        }
    }
    void ClickMagic(const std::vector<int>& ids) {
        for (int id : ids) {
            Click(MagicCard(id));
        }
    }
    void OpenShop() { Click(Object("Canvas/Table/OpenShop")); }
    void CloseShop() { Click(Object("Canvas/Shop/Close")); }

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

    // The ids shown in a bar of slots, left to right; a shown slot after a hidden one is a
    // failure.
    template <class Slot>
    std::vector<int> ShownSlotIds(const std::string& bar, int slots) {
        std::vector<int> ids;
        bool gap = false;
        for (int k = 0; k < slots; ++k) {
            engine::GameObject& slot = Object(bar + std::to_string(k));
            if (!slot.activeSelf()) {
                gap = true;
                continue;
            }
            EXPECT_FALSE(gap) << "slot " << k << " shown after a hidden one";
            ids.push_back(slot.GetComponent<Slot>()->Id());
        }
        return ids;
    }

    testing_support::TestWorld t;
    engine::FileSceneSource scenes;
    std::vector<nlohmann::json> events;
    game::PlantAndSkill* table = nullptr;
};

}  // namespace pre_battle_testing
