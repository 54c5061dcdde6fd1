/*
 * Checks where UI elements land on the canvas and which points hit them, by calculation alone and
 * without reading any pixels. Element() builds a rectangle from size, anchor, pivot and position
 * under a canvas or another element, and the tests compare UICanvasRect or the hit-test functions
 * with numbers worked out by hand. Canvas coordinates have their origin in the centre with y
 * upwards. Where the screen's shape matters, the test sets it on the world's Screen before asking
 * for a rectangle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/render/UILayout.h"
#include "engine/render/UIRect.h"
#include "render_fixture.h"

namespace {

using engine::CanvasRect;
using engine::GameObject;
using engine::UIRect;
using engine::Vec2;

class RenderUILayout : public render_test::RenderFixture {
  protected:
    GameObject& MakeCanvas() {
        GameObject& canvas = world().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        return canvas;
    }
    // The anchor is a point in the parent's rectangle and the pivot a point in the element's own,
    // both as fractions from the bottom left. The position is the offset from the anchor to the
    // pivot, and it is stored in the transform, not in the UIRect.
    GameObject& Element(GameObject& parent, const std::string& name, Vec2 size, Vec2 anchor,
                        Vec2 pivot, Vec2 position) {
        GameObject& o = world().CreateObject(name, &parent.transform());
        auto* rect = o.AddComponent<UIRect>();
        rect->size = size;
        rect->anchor = anchor;
        rect->pivot = pivot;
        o.transform().SetLocalPosition(position);
        return o;
    }
};

void ExpectCanvasRect(const CanvasRect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

// Each case gives the placement of a 100 × 100 element and the corners expected for it. For
// TopRight the anchor (1, 1) is the canvas corner (840, 360), the offset (-10, -10) puts the pivot
// at (830, 350), and as the pivot is the element's own top-right corner, the minimum lies 100
// lower on both axes, at (730, 250).
struct RenderEdgeCase {
    std::string name;
    Vec2 anchor;
    Vec2 pivot;
    Vec2 position;
    Vec2 min;  // on a 21:9 screen: the canvas is 1680 × 720, from (-840, -360) to (840, 360)
    Vec2 max;
};

const std::vector<RenderEdgeCase> kRenderEdgeCases = {
    {"TopRight", {1, 1}, {1, 1}, {-10, -10}, {730, 250}, {830, 350}},
    {"TopLeft", {0, 1}, {0, 1}, {10, -10}, {-830, 250}, {-730, 350}},
    {"BottomCentre", {0.5f, 0}, {0.5f, 0}, {0, 20}, {-50, -340}, {50, -240}},
    {"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-50, -50}, {50, 50}},
    {"RightMiddlePivotCentre", {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {790, -50}, {890, 50}},
};

class RenderUILayoutEdges : public RenderUILayout,
                            public ::testing::WithParamInterface<RenderEdgeCase> {};

TEST_P(RenderUILayoutEdges, AnchoredToTheScreenEdges) {
    // At 1080 pixels high the scale is 1.5, so 2520 pixels become the 1680 units that the table
    // assumes.
    engine::Screen::Of(world()).SetSize({2520, 1080});
    const RenderEdgeCase& c = GetParam();
    GameObject& e = Element(MakeCanvas(), "E", {100, 100}, c.anchor, c.pivot, c.position);
    ExpectCanvasRect(engine::UICanvasRect(e), c.min, c.max);
}

INSTANTIATE_TEST_SUITE_P(RenderAnchors, RenderUILayoutEdges, ::testing::ValuesIn(kRenderEdgeCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(RenderUILayout, ChildrenAnchorInTheirParentsRectangle) {
    GameObject& panel = Element(MakeCanvas(), "Panel", {400, 200}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The panel's pivot is its bottom-left corner: it spans (0, 0) to (400, 200).
    GameObject& corner = Element(panel, "Corner", {20, 20}, {1, 1}, {1, 1}, {0, 0});
    ExpectCanvasRect(engine::UICanvasRect(corner), {380, 180}, {400, 200});
    // The panel's centre is (200, 100); the offset moves the pivot to (205, 100), and half the
    // size on each side gives 195 to 215 by 90 to 110.
    GameObject& middle = Element(panel, "Middle", {20, 20}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, 0});
    ExpectCanvasRect(engine::UICanvasRect(middle), {195, 90}, {215, 110});
}

TEST_F(RenderUILayout, ParentScaleScalesChildren) {
    GameObject& panel =
        Element(MakeCanvas(), "Panel", {100, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0});
    // The scale must reach both the child's offset and its size: 50 units from the panel's centre
    // become 100, so the child is centred at x = 200, and its width of 10 becomes 20.
    panel.transform().SetLocalScale({2, 2, 1});
    GameObject& child = Element(panel, "Child", {10, 10}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0});
    // The child sits on the panel's right edge, 50 units right of its centre, doubled.
    ExpectCanvasRect(engine::UICanvasRect(child), {190, -10}, {210, 10});
}

TEST_F(RenderUILayout, StretchSpansTheParent) {
    engine::Screen::Of(world()).SetSize({2340, 1080});
    GameObject& overlay =
        Element(MakeCanvas(), "Overlay", {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    // When stretched, size is added to the parent's extent, so zero means an exact fit. This
    // screen gives a canvas of 1560 × 720.
    overlay.GetComponent<UIRect>()->stretch = engine::UIStretch::Both;
    ExpectCanvasRect(engine::UICanvasRect(overlay), {-780, -360}, {780, 360});
    // A negative size leaves a margin: 1560 - 20 = 1540 units wide, or 770 to each side. The
    // height isn't stretched and stays 50, hanging from the top edge at 360.
    GameObject& bar = Element(MakeCanvas(), "Bar", {-20, 50}, {0.5f, 1}, {0.5f, 1}, {0, 0});
    bar.GetComponent<UIRect>()->stretch = engine::UIStretch::Horizontal;
    ExpectCanvasRect(engine::UICanvasRect(bar), {-770, 310}, {770, 360});
}

TEST_F(RenderUILayout, ObjectsWithoutRectAreEmptyAtTheirPosition) {
    GameObject& canvas = MakeCanvas();
    GameObject& group = world().CreateObject("Group", &canvas.transform());
    group.transform().SetLocalPosition({-100, 50});
    // A parent without a UIRect acts as a rectangle of no size, so whatever the anchor, the child
    // is placed from the group's position (-100, 50).
    GameObject& child = Element(group, "Child", {10, 10}, {0, 0}, {0.5f, 0.5f}, {0, 0});
    ExpectCanvasRect(engine::UICanvasRect(child), {-105, 45}, {-95, 55});
}

TEST_F(RenderUILayout, HitTests) {
    GameObject& button =
        Element(MakeCanvas(), "Button", {200, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, -100});
    struct Probe {
        Vec2 canvasPoint;
        bool inside;
    };
    // The button covers x 200 to 400 and y -150 to -50. The probes sit one unit inside or outside
    // its edges, so a pivot or sign mistake of a few units shows up.
    for (const Probe& p :
         {Probe{{300, -100}, true}, Probe{{201, -149}, true}, Probe{{199, -100}, false},
          Probe{{300, -151}, false}, Probe{{0, 0}, false}}) {
        EXPECT_EQ(engine::UIHitTest(button, p.canvasPoint), p.inside)
            << p.canvasPoint.x << ", " << p.canvasPoint.y;
    }
}

TEST_F(RenderUILayout, RotatedElementsHitTestTheirOwnShape) {
    GameObject& bar = Element(MakeCanvas(), "Bar", {200, 20}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    // A quarter turn makes the bar 20 wide and 200 tall. Each of the two points would give the
    // opposite answer if the rotation were ignored.
    bar.transform().SetLocalRotation(90.0f);
    EXPECT_TRUE(engine::UIHitTest(bar, {0, 90}));
    EXPECT_FALSE(engine::UIHitTest(bar, {90, 0}));
}

TEST_F(RenderUILayout, ScreenHitTestsUseTheScreensLayout) {
    // 4:3 letterbox: the canvas is 1280 × 720 at 0.8 pixels per unit, 96 pixels down.
    engine::Screen::Of(world()).SetSize({1024, 768});
    // The element's 100 units are 80 pixels here, so it covers x 0 to 80 and y 96 to 176. The
    // second point lies in the bar above the canvas; the third would count as inside if units were
    // taken for pixels.
    GameObject& e = Element(MakeCanvas(), "E", {100, 100}, {0, 1}, {0, 1}, {0, 0});
    EXPECT_TRUE(engine::UIHitTestScreen(e, {40, 96 + 40}));
    EXPECT_FALSE(engine::UIHitTestScreen(e, {40, 90}));
    EXPECT_FALSE(engine::UIHitTestScreen(e, {90, 96 + 40}));
}

}  // namespace
