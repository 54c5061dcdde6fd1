// The pictures behind the battlefield, drawn as phones of every shape the game fills see them, with
// the camera where the battle puts it (the field, and the spawn side it pans to before the wave):
// where one picture ends and the next begins, the ground and the hedge run on without a seam. The
// screenshots are kept in test-output/backdrop of the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ObjectTree.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ViewLayout.h"
#include "game/GameTypes.h"
#include "support/PngImage.h"
#include "support/TestWorld.h"

namespace {

using testing_support::PngImage;

struct Shape {
    const char* name;
    int width;
};
constexpr Shape kShapes[] = {{"16x9", 1280}, {"19.5x9", 1560}, {"21x9", 1680}};
constexpr int kHeight = 720;
constexpr float kCameraAtField = 0.0f;
constexpr float kCameraAtSpawn = 1.8f;  // animators/camera.json
// Colour steps (the sum over red, green and blue) between the pixel columns on either side of a
// picture's edge: the middle one over the edge's height stays below this where the pictures run
// on, as it does between neighbouring columns inside one picture.
constexpr int kSeamStep = 30;

int Step(const PngImage& image, int xLeft, int xRight, int y) {
    const auto a = image.At(xLeft, y);
    const auto b = image.At(xRight, y);
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(BattleBackdropTest, ThePicturesBehindTheFieldMeetWithoutASeam) {
    const std::string folder = std::string(HEDGEROW_TEST_OUTPUT) + "/backdrop";
    std::filesystem::create_directories(folder);
    int edges = 0;
    for (const Shape& shape : kShapes) {
        std::string error;
        auto display = engine::Display::OpenHeadless({shape.width, kHeight}, &error);
        ASSERT_TRUE(display) << error;
        engine::RenderSystem renderer(*display);
        for (const float cameraX : {kCameraAtField, kCameraAtSpawn}) {
            const std::string view =
                std::string(shape.name) + (cameraX == kCameraAtField ? "-field" : "-spawn");
            SCOPED_TRACE(view);
            testing_support::TestWorld t;
            engine::RegisterEngineTypes(t.types);
            game::RegisterGameTypes(t.types);
            engine::FileSceneSource scenes(*t.assets);
            engine::World& world = t.world();
            world.SetSceneSource(&scenes);
            engine::Screen::Of(world).SetSize(display->outputSize());
            ASSERT_TRUE(world.LoadSceneNow("Game"));
            t.Step();
            // Only the pictures behind the field are drawn.
            for (engine::GameObject* root : world.roots()) {
                if (root->name() != "Field" && root->GetComponent<engine::Camera>() == nullptr) {
                    root->SetActive(false);
                }
            }
            engine::Camera* camera = engine::Camera::main(world);
            ASSERT_NE(camera, nullptr);
            if (auto* animator = camera->gameObject().GetComponent<engine::Animator>()) {
                animator->SetEnabled(false);
            }
            const engine::Vec3 at = camera->transform().position();
            camera->transform().SetPosition({cameraX, at.y, at.z});
            t.Step();
            renderer.Render(world);
            const std::string shot = folder + "/" + view + ".png";
            ASSERT_TRUE(display->SaveScreenshot(shot, &error)) << error;
            const PngImage image = PngImage::Load(shot);
            ASSERT_TRUE(image.ok());

            const engine::ViewLayout layout = engine::ComputeViewLayout({shape.width, kHeight});
            const engine::CameraView lens{{cameraX, at.y}, camera->orthographicSize};
            for (engine::SpriteRenderer* sprite :
                 world.Find("Field")->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
                const engine::Vec3 centre = sprite->transform().position();
                const engine::Vec2 size = sprite->drawnSize();
                for (const float side : {-0.5f, 0.5f}) {
                    const float edgeX = centre.x + side * size.x;
                    const engine::Vec2 top =
                        lens.WorldToScreen({edgeX, centre.y + size.y * 0.5f}, layout);
                    const engine::Vec2 bottom =
                        lens.WorldToScreen({edgeX, centre.y - size.y * 0.5f}, layout);
                    const int x = static_cast<int>(std::lround(top.x));
                    if (x < 2 || x > shape.width - 3) {
                        continue;  // off the screen, or at its edge
                    }
                    const int y0 = std::clamp(static_cast<int>(top.y), 0, kHeight - 1);
                    const int y1 = std::clamp(static_cast<int>(bottom.y), 0, kHeight - 1);
                    std::vector<int> steps;
                    for (int y = y0; y <= y1; ++y) {
                        steps.push_back(Step(image, x - 2, x + 1, y));
                    }
                    if (steps.size() < 10) {
                        continue;
                    }
                    ++edges;
                    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
                    EXPECT_LT(steps[steps.size() / 2], kSeamStep)
                        << sprite->gameObject().name() << ": a seam at its "
                        << (side < 0 ? "left" : "right") << " edge, screen x " << x << " (" << shot
                        << ")";
                }
            }
        }
    }
    EXPECT_GT(edges, 0) << "the views show where pictures meet";
}

}  // namespace
