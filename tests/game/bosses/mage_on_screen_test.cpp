// The shipped mage, standing where it stands furthest right and highest (at a plant of the top
// row's last column), keeps its figure inside the battle camera's view at the narrowest screen
// the view fills (16:9; 4:3 shows the same view between bars, wider phones more of it).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/data/Assets.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/GameTypes.h"
#include "game/bosses/BossPhapSu.h"
#include "game/content/DataMonter.h"
#include "game/grid/BaseOder.h"
#include "game/plants/HealPlants.h"
#include "support/PhysicsWorldTest.h"

namespace mage_on_screen_test {

constexpr float kNarrowestAspect = 16.0f / 9.0f;

// The battle scene's object of that name (a path of names from the top).
const nlohmann::json* SceneObject(const nlohmann::json& objects, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string name = path.substr(0, slash);
    for (const auto& object : objects) {
        if (object.value("name", std::string()) != name) {
            continue;
        }
        if (slash == std::string::npos) {
            return &object;
        }
        return object.contains("children") ? SceneObject(object["children"], path.substr(slash + 1))
                                           : nullptr;
    }
    return nullptr;
}

class MageOnScreenTest : public testing_support::PhysicsWorldTest {
  protected:
    MageOnScreenTest() : PhysicsWorldTest(HEDGEROW_ASSETS_DIR, 1.0 / 60.0) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterGameTypes(t.types);
    }
};

TEST_F(MageOnScreenTest, StandingAtTheTopRightPlantItsFigureStaysOnScreen) {
    std::ifstream file(std::string(HEDGEROW_ASSETS_DIR) + "/scenes/Game.json");
    const nlohmann::json scene = nlohmann::json::parse(file);
    const nlohmann::json* camera = SceneObject(scene.at("objects"), "Main Camera");
    const nlohmann::json* cell = SceneObject(scene.at("objects"), "Grid/Cell08");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(cell, nullptr);
    float halfHeight = 0.0f;
    for (const auto& component : (*camera)["components"]) {
        if (component.value("type", std::string()) == "Camera") {
            halfHeight = component["orthographicSize"].get<float>();
        }
    }
    const float cameraX = (*camera)["position"][0].get<float>();
    const float cameraY = (*camera)["position"][1].get<float>();
    const float right = cameraX + halfHeight * kNarrowestAspect;
    const float top = cameraY + halfHeight;
    const float cellX = (*cell)["position"][0].get<float>();
    const float cellY = (*cell)["position"][1].get<float>();

    // A plant with the shipped plants' collider on the top row's last cell.
    auto shipped = Load<engine::Template>("templates/plants/ArcherFlower/Plant.json");
    const auto& collider = *shipped->root->GetComponent<engine::BoxCollider2D>();
    engine::GameObject& plant = world().CreateObject("Plant");
    plant.SetLayer(world().layers().IndexOf("Plants"));
    plant.SetTag("Plants");
    plant.transform().SetLocalScale(shipped->root->transform().localScale());
    plant.transform().SetPosition({cellX, cellY, 0.0f});
    auto* box = plant.AddComponent<engine::BoxCollider2D>();
    box->size = collider.size;
    box->offset = collider.offset;
    box->isTrigger = true;
    plant.AddComponent<game::BaseOder>()->row = 0;
    plant.AddComponent<game::HealPlants>()->SetBasicHealth(100000);

    auto mageTemplate = Load<engine::Template>("templates/bosses/BossPhapSu.json");
    engine::GameObject& copy = world().Instantiate(*mageTemplate->root);
    copy.GetComponent<game::BaseOder>()->FindChildSetRow(copy.transform(), 0);
    copy.transform().SetPosition({right + 0.5f, cellY, 0.0f});
    auto* mage = copy.GetComponent<game::BossPhapSu>();
    game::DataMonter::Monter record;
    record.name = "BossPhapSu";
    record.type = game::DataMonter::Type::Boss;
    record.healthBasic = 100000;
    record.damageBasic = 50;
    record.delayAttack = 2.5f;
    record.speedBasic = 1.0f;
    mage->SetData(record);
    mage->SetWalk();
    for (int i = 0; i < 60 * 20 && mage->state != game::Boss::State::Stand; ++i) {
        Step();
    }
    ASSERT_EQ(mage->state, game::Boss::State::Stand) << "it stops at the plant";

    // Standing, casting its fire magic and throwing fireballs: every pose it takes there.
    float maxX = -std::numeric_limits<float>::infinity();
    float maxY = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < 60 * 15; ++i) {
        Step();
        const engine::SkeletonAnimation& figure = *mage->skelAnim;
        const engine::Affine2 toWorld = figure.FigureToWorld();
        // The skeleton's outline: each bone from its start to its tip (the staff's tip is its
        // flame, the head's the top of the hat). The pictures' boxes are padded squares.
        const engine::FigureData& data = *figure.skeletonData();
        const auto& bones = figure.Pose().bones;
        for (size_t b = 0; b < bones.size(); ++b) {
            for (const engine::Vec2 point :
                 {engine::Vec2{0.0f, 0.0f}, engine::Vec2{data.bones[b].length, 0.0f}}) {
                const engine::Vec2 at = toWorld.Apply(bones[b].world.Apply(point));
                maxX = std::max(maxX, at.x);
                maxY = std::max(maxY, at.y);
            }
        }
    }
    EXPECT_GE(Events("boss_attack").size(), 3u) << "it cast and threw while standing there";
    EXPECT_LE(maxX, right) << "the view's right edge at 16:9";
    EXPECT_LE(maxY, top) << "the view's top edge";
}

}  // namespace mage_on_screen_test
