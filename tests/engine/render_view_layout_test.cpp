/*
 * Checks how a screen size is turned into a viewport, a scale and a canvas size, and how points
 * convert between screen pixels and canvas units. One table of screens drives three parameterised
 * tests: the first compares the layout with the table, the other two check that the conversions
 * agree with that layout and with each other. The single tests at the end cover the direction of
 * y, the bars and changed settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ViewLayout.h"

namespace {

using engine::ComputeViewLayout;
using engine::PixelRect;
using engine::PixelSize;
using engine::Vec2;
using engine::ViewLayout;

// The viewport is in screen pixels, the canvas in units, and the scale is pixels per unit. For the
// portrait screen the width decides: 720 / 1280 = 0.5625, the height is 720 × 0.5625 = 405, and
// the bar above is (1280 - 405) / 2 = 437.5, kept as 437.
struct RenderLayoutCase {
    std::string name;
    PixelSize screen;
    PixelRect viewport;
    float scale;
    Vec2 canvas;
};

// Screens from 16:9 to 21:9 are filled, the canvas widening with them; others get bars.
const std::vector<RenderLayoutCase> kRenderLayoutCases = {
    {"16:9", {1920, 1080}, {0, 0, 1920, 1080}, 1.5f, {1280, 720}},
    {"16:9 design size", {1280, 720}, {0, 0, 1280, 720}, 1.0f, {1280, 720}},
    {"18:9", {2160, 1080}, {0, 0, 2160, 1080}, 1.5f, {1440, 720}},
    {"19.5:9", {2340, 1080}, {0, 0, 2340, 1080}, 1.5f, {1560, 720}},
    {"21:9", {2520, 1080}, {0, 0, 2520, 1080}, 1.5f, {1680, 720}},
    {"32:9 pillarbox", {3840, 1080}, {660, 0, 2520, 1080}, 1.5f, {1680, 720}},
    {"4:3 letterbox", {1024, 768}, {0, 96, 1024, 576}, 0.8f, {1280, 720}},
    {"4:3 tablet letterbox", {2048, 1536}, {0, 192, 2048, 1152}, 1.6f, {1280, 720}},
    {"portrait letterbox", {720, 1280}, {0, 437, 720, 405}, 0.5625f, {1280, 720}},
};

class RenderViewLayoutTable : public ::testing::TestWithParam<RenderLayoutCase> {};

TEST_P(RenderViewLayoutTable, ViewportScaleAndCanvas) {
    const RenderLayoutCase& c = GetParam();
    const ViewLayout layout = ComputeViewLayout(c.screen);
    EXPECT_EQ(layout.viewport, c.viewport);
    EXPECT_NEAR(layout.canvasScale, c.scale, 1e-3f);
    EXPECT_NEAR(layout.canvasSize.x, c.canvas.x, 1.0f);
    EXPECT_NEAR(layout.canvasSize.y, c.canvas.y, 1.0f);
}

TEST_P(RenderViewLayoutTable, CanvasCornersAreViewportCorners) {
    const ViewLayout layout = ComputeViewLayout(GetParam().screen);
    // The canvas origin is its centre, so the corners lie half a size away. The top has positive y
    // on the canvas but the smaller y on the screen.
    const Vec2 half = layout.canvasSize * 0.5f;
    const Vec2 topLeft = layout.CanvasToScreen({-half.x, half.y});
    const Vec2 bottomRight = layout.CanvasToScreen({half.x, -half.y});
    EXPECT_NEAR(topLeft.x, layout.viewport.x, 0.5f);
    EXPECT_NEAR(topLeft.y, layout.viewport.y, 0.5f);
    EXPECT_NEAR(bottomRight.x, layout.viewport.x + layout.viewport.width, 0.5f);
    EXPECT_NEAR(bottomRight.y, layout.viewport.y + layout.viewport.height, 0.5f);
}

TEST_P(RenderViewLayoutTable, ScreenCanvasRoundTrip) {
    const ViewLayout layout = ComputeViewLayout(GetParam().screen);
    // The last point has a negative x and so lies off every screen in the table. Conversion must
    // not clamp it, or it would not come back unchanged.
    for (const Vec2 p : {Vec2{0, 0}, Vec2{17.5f, 333}, Vec2{1000, 20}, Vec2{-5, 2000}}) {
        const Vec2 back = layout.CanvasToScreen(layout.ScreenToCanvas(p));
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(RenderScreens, RenderViewLayoutTable,
                         ::testing::ValuesIn(kRenderLayoutCases), [](const auto& info) {
                             std::string name;
                             for (char ch : info.param.name) {
                                 // GoogleTest names may hold only letters, digits and underscores,
                                 // so "19.5:9" becomes "19_5_9". Case names must still differ
                                 // after this replacement. The cast is needed because isalnum is
                                 // undefined for negative char values.
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(RenderViewLayout, CanvasCentreIsViewportCentreAndYIsUp) {
    const ViewLayout layout = ComputeViewLayout({3840, 1080});
    const Vec2 centre = layout.CanvasToScreen({0, 0});
    EXPECT_FLOAT_EQ(centre.x, 1920.0f);
    EXPECT_FLOAT_EQ(centre.y, 540.0f);
    EXPECT_LT(layout.CanvasToScreen({0, 100}).y, centre.y);
}

TEST(RenderViewLayout, BarsAreOutsideTheViewport) {
    const ViewLayout layout = ComputeViewLayout({3840, 1080});
    // The viewport runs from x = 660 to 3180, so the first two points fall in the left and right
    // bars and the third just inside the left edge.
    EXPECT_FALSE(layout.InViewport({100, 540}));
    EXPECT_FALSE(layout.InViewport({3800, 540}));
    EXPECT_TRUE(layout.InViewport({661, 540}));
}

TEST(RenderViewLayout, SettingsChangeTheRangeFilled) {
    engine::ViewSettings settings;
    // With 4:3 allowed, the screen that otherwise gets bars is filled. The scale stays 1024 / 1280
    // = 0.8, so the canvas grows taller instead: 768 / 0.8 = 960.
    settings.minAspect = 4.0f / 3.0f;
    const ViewLayout layout = ComputeViewLayout({1024, 768}, settings);
    EXPECT_EQ(layout.viewport, (PixelRect{0, 0, 1024, 768}));
    EXPECT_NEAR(layout.canvasSize.y, 960.0f, 0.5f);
}

}  // namespace
