#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ObjectTree.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerSpace.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/GameTypes.h"
#include "game/content/TableOrder.h"
#include "game/grid/BaseOder.h"
#include "game/plants/CannonTypes.h"
#include "game/plants/HealPlants.h"
#include "game/plants/PlantTypes.h"
#include "game/projectiles/ProjectileTypes.h"
#include "game/skills/CrowSkill.h"
#include "game/skills/SkillItem.h"
#include "game/skills/SkillItemDrag.h"
#include "support/PhysicsWorldTest.h"

namespace skill_testing {

// Points of the scene "Field" (tests/data/skills), all in row 2 unless told: plant A (scale 1)
// alone, where plants A and B (scale 0.8) overlap, B alone; the monster, a boss (its root carries
// Boss and BaseOder, no MonterBase), the cannon; and a spot where nothing is.
constexpr engine::Vec2 kOnA{-2.2f, 0.0f};
constexpr engine::Vec2 kOnAB{-1.65f, 0.0f};
constexpr engine::Vec2 kOnB{-1.25f, 0.0f};
constexpr engine::Vec2 kOnC{-2.0f, -2.0f};  // plant C, row 3
constexpr engine::Vec2 kOnWalker{2.0f, 0.1f};
constexpr engine::Vec2 kOnBoss{4.0f, 0.0f};
constexpr engine::Vec2 kOnCannon{-4.0f, 0.0f};
constexpr engine::Vec2 kOnNothing{0.0f, 3.5f};

// The battle's scarecrow with three slots, three plants, two monsters, a boss and a cannon; physics
// and real pointer input, frames of 1/60 s.
class SkillTest : public testing_support::PhysicsWorldTest {
  protected:
    SkillTest() : PhysicsWorldTest(HEDGEROW_TEST_DATA "/skills", 1.0 / 60.0), scenes(*t.assets) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterGameTypes(t.types);
        if (t.types.Find("BulletBase") == nullptr) {
            game::RegisterProjectileTypes(t.types);
        }
        if (t.types.Find("BasePlant") == nullptr) {
            game::RegisterPlantTypes(t.types);
        }
        if (t.types.Find("CannonSoul") == nullptr) {
            game::RegisterCannonTypes(t.types);
        }
        input = &engine::InputSystem::Install(world());
    }

    // Owned counts are stored first; then the scene opens and the bar is filled with the ids.
    void Open(const std::vector<int32_t>& ids) {
        world().SetSceneSource(&scenes);
        ASSERT_TRUE(world().LoadSceneNow("Field"));
        crow = game::CrowSkill::instance.get();
        ASSERT_NE(crow, nullptr) << (t.log.Lines().empty() ? "" : t.log.Lines().back());
        game::SortById(*crow->_itemsData);
        Step();
        // Monsters can be touched once they walk; these stand still with their colliders on.
        for (const char* name : {"Field/Walker", "Field/Walker3"}) {
            Find(name).GetComponent<engine::BoxCollider2D>()->SetEnabled(true);
        }
        // The boss stands in row 2 (its own start puts it in row 0).
        engine::GameObject& boss = Find("Field/Boss");
        boss.GetComponent<game::BaseOder>()->FindChildSetRow(boss.transform(), 2);
        crow->Init(ids);
        for (size_t i = 0; i < ids.size(); ++i) {
            Slot(static_cast<int>(i)).SetActive(true);
        }
        Step();
        events.clear();
    }

    void StepSeconds(double seconds) {
        world();
        t.StepSeconds(seconds);
    }

    void Own(int id, int count) { t.prefs.SetInt("PlayerItem_" + std::to_string(id), count); }
    int Owned(int id) { return t.prefs.GetInt("PlayerItem_" + std::to_string(id), -99); }

    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* found = world().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* component = Find(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    engine::GameObject& Slot(int k) { return Find("Canvas/Crow/Slot" + std::to_string(k)); }
    game::SkillItem& Item(int k) { return *Slot(k).GetComponent<game::SkillItem>(); }
    game::HealPlants& Health(const std::string& plant) {
        return Get<game::HealPlants>("Field/" + plant);
    }
    engine::Vec3 ScaleOf(const std::string& path) { return Find(path).transform().localScale(); }

    // Live root objects named name.
    std::vector<engine::GameObject*> Roots(const std::string& name) {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* root : world().roots()) {
            if (root->name() == name && !root->destroying()) {
                found.push_back(root);
            }
        }
        return found;
    }
    // The drag object under way, if any (every drag template's name begins with "Drag").
    engine::GameObject* DragObject() {
        for (engine::GameObject* root : world().roots()) {
            if (root->name().rfind("Drag", 0) == 0 && !root->destroying()) {
                return root;
            }
        }
        return nullptr;
    }

    engine::Vec2 SlotCentre(int k) {
        const engine::Vec3 at = Slot(k).transform().localPosition();
        return engine::PointerSpace::Of(world()).CanvasToScreen({at.x, at.y});
    }
    engine::Vec2 WorldToScreen(engine::Vec2 w) {
        return engine::PointerSpace::Of(world()).WorldToScreen(w);
    }
    void Send(engine::PointerInput::Type type, engine::Vec2 screen) {
        input->Push(engine::PointerInput{type, engine::kMousePointer, engine::PointerKind::Mouse,
                                         screen, engine::PointerInput::Units::Pixels});
    }
    // One frame each.
    void PressSlot(int k) {
        Send(engine::PointerInput::Type::Down, SlotCentre(k));
        Step();
    }
    void MoveTo(engine::Vec2 w) {
        Send(engine::PointerInput::Type::Move, WorldToScreen(w));
        Step();
    }
    void ReleaseAt(engine::Vec2 w) {
        Send(engine::PointerInput::Type::Up, WorldToScreen(w));
        Step();
    }
    // Presses slot k, drags over the points in order and releases at the last one.
    void DragSlot(int k, const std::vector<engine::Vec2>& path) {
        PressSlot(k);
        for (const engine::Vec2& p : path) {
            MoveTo(p);
        }
        ReleaseAt(path.back());
    }

    engine::FileSceneSource scenes;
    engine::InputSystem* input = nullptr;
    game::CrowSkill* crow = nullptr;
};

}  // namespace skill_testing
