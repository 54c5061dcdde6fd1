/*
 * Checks the conversion between screen pixels and world units, and which camera counts as the main
 * one. The table tests compute a layout from a screen size and push points through a plain
 * CameraView, so they need neither a world nor a display. The fixture tests at the end go through
 * Camera components instead, where the screen size comes from the world's Screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Screen.h"
#include "render_fixture.h"

namespace {

using engine::CameraView;
using engine::ComputeViewLayout;
using engine::Vec2;
using engine::ViewLayout;

struct RenderCameraCase {
    engine::PixelSize screen;
    CameraView view;
};

const std::vector<RenderCameraCase> kRenderCameraCases = {
    {{1280, 720}, {{0, 0}, 5}},  {{1920, 1080}, {{3, -2}, 5}},    {{2520, 1080}, {{-1.5f, 4}, 3}},
    {{3840, 1080}, {{0, 0}, 5}}, {{1024, 768}, {{10, 10}, 7.5f}}, {{333, 777}, {{0.25f, 0}, 1}},
};

class RenderCameraTable : public ::testing::TestWithParam<RenderCameraCase> {};

TEST_P(RenderCameraTable, ScreenWorldRoundTrips) {
    const ViewLayout layout = ComputeViewLayout(GetParam().screen);
    const CameraView& view = GetParam().view;
    // Each point goes there and back, so the check holds whatever the scale. The tolerance is in
    // world units here and in pixels in the second loop, hence 1e-3 against 1e-2.
    for (const Vec2 w : {Vec2{0, 0}, Vec2{1, 1}, Vec2{-7.25f, 3.5f}, Vec2{20, -9}}) {
        const Vec2 back = view.ScreenToWorld(view.WorldToScreen(w, layout), layout);
        EXPECT_NEAR(back.x, w.x, 1e-3f);
        EXPECT_NEAR(back.y, w.y, 1e-3f);
    }
    for (const Vec2 s : {Vec2{0, 0}, Vec2{640, 360}, Vec2{12.5f, 700}}) {
        const Vec2 back = view.WorldToScreen(view.ScreenToWorld(s, layout), layout);
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
    }
}

TEST_P(RenderCameraTable, ViewportEdgesAreOrthographicSizeAway) {
    const ViewLayout layout = ComputeViewLayout(GetParam().screen);
    const CameraView& view = GetParam().view;
    const Vec2 centre = view.ScreenToWorld(layout.viewportCentre(), layout);
    EXPECT_NEAR(centre.x, view.position.x, 1e-3f);
    EXPECT_NEAR(centre.y, view.position.y, 1e-3f);
    // Screen y grows downwards, so the viewport's smallest y is its highest world y. With the
    // camera at (3, -2) and size 5, the top edge is at y 3 and the bottom edge at y -7.
    const Vec2 top = view.ScreenToWorld(
        {layout.viewportCentre().x, static_cast<float>(layout.viewport.y)}, layout);
    EXPECT_NEAR(top.y, view.position.y + view.orthographicSize, 1e-3f);
    const Vec2 bottom = view.ScreenToWorld(
        {layout.viewportCentre().x, static_cast<float>(layout.viewport.y + layout.viewport.height)},
        layout);
    EXPECT_NEAR(bottom.y, view.position.y - view.orthographicSize, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(RenderScreens, RenderCameraTable, ::testing::ValuesIn(kRenderCameraCases));

TEST(RenderCamera, WorldYUpIsScreenYDown) {
    const ViewLayout layout = ComputeViewLayout({1280, 720});
    const CameraView view{{0, 0}, 5};
    // 720 pixels show 2 × 5 units, which gives 72 pixels per unit; (1, 1) then lands at (712,
    // 288).
    EXPECT_FLOAT_EQ(view.PixelsPerUnit(layout), 72.0f);
    const Vec2 p = view.WorldToScreen({1, 1}, layout);
    EXPECT_FLOAT_EQ(p.x, 640.0f + 72.0f);
    EXPECT_FLOAT_EQ(p.y, 360.0f - 72.0f);
}

using RenderCameraWorld = render_test::RenderFixture;

TEST_F(RenderCameraWorld, MainCameraIsTheTaggedOne) {
    auto& first = world().CreateObject("First").AddComponent<engine::Camera>()->gameObject();
    engine::Camera& tagged = AddCamera();
    EXPECT_EQ(engine::Camera::main(world()), &tagged);
    tagged.gameObject().SetActive(false);
    // With the tagged camera's object inactive, the lookup falls back to the other camera. Once
    // that component is disabled too, there is no main camera left and the result is null.
    EXPECT_EQ(engine::Camera::main(world()), first.GetComponent<engine::Camera>());
    first.GetComponent<engine::Camera>()->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(world()), nullptr);
}

TEST_F(RenderCameraWorld, ConversionsUseTheWorldsScreen) {
    engine::Camera& camera = AddCamera(5.0f);
    camera.transform().SetPosition({2, 1, -10});
    // The size is set after the camera exists, so the conversions must use the world's current
    // screen. Pixel (1260, 540) is its centre and gives the camera's x and y, while z comes out as
    // 0 and not as the camera's -10.
    engine::Screen::Of(world()).SetSize({2520, 1080});
    const engine::Vec3 w = camera.ScreenToWorldPoint({1260, 540, 0});
    EXPECT_NEAR(w.x, 2.0f, 1e-4f);
    EXPECT_NEAR(w.y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(w.z, 0.0f);
    // 108 pixels per unit on a 1080-pixel-high screen.
    const engine::Vec3 s = camera.WorldToScreenPoint({3, 0, 0});
    // (3, 0) is one unit right of the camera and one below it, so both pixel coordinates grow by
    // 108.
    EXPECT_NEAR(s.x, 1260.0f + 108.0f, 1e-2f);
    EXPECT_NEAR(s.y, 540.0f + 108.0f, 1e-2f);
}

}  // namespace
