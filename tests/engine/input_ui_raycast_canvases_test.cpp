// Which canvases the pointer's UI raycast stacks, and in which order: the outermost enabled
// canvases of active objects, by sorting order, hierarchy order among equals; a canvas inside
// another goes with its outer one.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/UIRaycast.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/UIRect.h"
#include "support/TestWorld.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::World;

constexpr engine::Vec2 kCanvasSize{1280.0f, 720.0f};

// The canvas sits below parent when one is given and at the top of the hierarchy otherwise. The
// order of these calls matters to the scenes: it is also the hierarchy order that decides between
// equal sorting orders.
GameObject& RaycastCanvasAt(World& world, const std::string& name, int32_t order,
                            GameObject* parent = nullptr) {
    GameObject& object =
        world.CreateObject(name, parent != nullptr ? &parent->transform() : nullptr);
    object.AddComponent<Canvas>()->sortingOrder = order;
    return object;
}

// A picture over the whole canvas.
GameObject& RaycastCover(World& world, const std::string& name, GameObject& parent) {
    GameObject& element = world.CreateObject(name, &parent.transform());
    // Far larger than the 1280 by 720 canvas, so that the elements of a scene compete for the same
    // point and the choice between them falls to their canvases.
    element.AddComponent<engine::UIRect>()->size = {5000.0f, 5000.0f};
    element.AddComponent<engine::Image>();
    return element;
}

struct CanvasCase {
    const char* name;
    // Builds the scene; returns the name of the element the pointer should hit.
    std::function<std::string(World&)> build;
};

class UIRaycastCanvases : public ::testing::TestWithParam<CanvasCase> {};

// Each scene is cast at one point, first without a scratch and then twice with the same one. The
// second round of the loop starts with lists already filled by the first, so entries left over
// from an earlier cast would show as a different hit.
TEST_P(UIRaycastCanvases, TheTopmostCanvasTakesThePointer) {
    testing_support::TestWorld t;
    World& world = t.world();
    const std::string expected = GetParam().build(world);
    GameObject* hit = engine::RaycastUI(world, {0.0f, 0.0f}, kCanvasSize);
    // Fatal, because the name is read through hit on the next line.
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), expected);
    // The same through lists kept from cast to cast, twice.
    engine::UIRaycastScratch scratch;
    for (int i = 0; i < 2; ++i) {
        GameObject* again = engine::RaycastUI(world, {0.0f, 0.0f}, kCanvasSize, scratch);
        EXPECT_EQ(again, hit);
    }
}

const CanvasCase kCanvasCases[] = {
    {"HigherOrderOnTop",
     [](World& w) {
         // The higher order is created first, so hierarchy order alone would pick "low" and fail
         // the case.
         RaycastCover(w, "high", RaycastCanvasAt(w, "A", 1));
         RaycastCover(w, "low", RaycastCanvasAt(w, "B", 0));
         return "high";
     }},
    {"EqualOrdersLaterInTheHierarchyOnTop",
     [](World& w) {
         // A and B tie at 3 and B comes later, so B wins. C comes last of the three but has order
         // 2, which shows that hierarchy order counts among equals alone.
         RaycastCover(w, "first", RaycastCanvasAt(w, "A", 3));
         RaycastCover(w, "second", RaycastCanvasAt(w, "B", 3));
         RaycastCover(w, "below", RaycastCanvasAt(w, "C", 2));
         return "second";
     }},
    {"DisabledCanvasHidesItsElements",
     [](World& w) {
         GameObject& a = RaycastCanvasAt(w, "A", 5);
         a.GetComponent<Canvas>()->SetEnabled(false);
         RaycastCover(w, "hidden", a);
         RaycastCover(w, "shown", RaycastCanvasAt(w, "B", 0));
         return "shown";
     }},
    {"DisabledCanvasHidesTheCanvasesInside",
     [](World& w) {
         GameObject& a = RaycastCanvasAt(w, "A", 0);
         a.GetComponent<Canvas>()->SetEnabled(false);
         // The inner canvas is enabled and has order 9, yet it goes with the disabled one around
         // it. Taken as a canvas of its own it would beat B.
         RaycastCover(w, "inner", RaycastCanvasAt(w, "Inner", 9, &a));
         RaycastCover(w, "shown", RaycastCanvasAt(w, "B", 0));
         return "shown";
     }},
    {"InnerCanvasGoesWithItsOuterOne",
     [](World& w) {
         GameObject& a = RaycastCanvasAt(w, "A", 0);
         // Order 9 does not lift the inner canvas out of A: A's 0 is what competes with B's 1, so
         // B's element is hit.
         RaycastCover(w, "inner", RaycastCanvasAt(w, "Inner", 9, &a));
         RaycastCover(w, "other", RaycastCanvasAt(w, "B", 1));
         return "other";
     }},
    {"CanvasBelowAPlainObject",
     [](World& w) {
         GameObject& holder = w.CreateObject("holder");
         // The holder has no canvas, so A is still an outermost one and its order 1 beats B's 0.
         RaycastCover(w, "held", RaycastCanvasAt(w, "A", 1, &holder));
         RaycastCover(w, "other", RaycastCanvasAt(w, "B", 0));
         return "held";
     }},
    {"CanvasUnderAnInactiveObject",
     [](World& w) {
         GameObject& holder = w.CreateObject("holder");
         RaycastCover(w, "held", RaycastCanvasAt(w, "A", 1, &holder));
         RaycastCover(w, "other", RaycastCanvasAt(w, "B", 0));
         // Switched off after the scene is built; the canvas itself stays enabled, so it is the
         // inactive parent that takes it out.
         holder.SetActive(false);
         return "other";
     }},
    {"AnObjectsFirstCanvasDecides",
     [](World& w) {
         GameObject& a = RaycastCanvasAt(w, "A", 0);
         a.GetComponent<Canvas>()->SetEnabled(false);
         // Were this one counted, its order 7 would put "hidden" above B's element.
         a.AddComponent<Canvas>()->sortingOrder = 7;  // a second one, enabled: not looked at
         RaycastCover(w, "hidden", a);
         RaycastCover(w, "shown", RaycastCanvasAt(w, "B", 0));
         return "shown";
     }},
    {"DestroyedCanvasOfAnOuterObjectIsPassedThrough",
     [](World& w) {
         GameObject& a = RaycastCanvasAt(w, "A", 0);
         // With its canvas gone, A no longer encloses anything, and the inner canvas competes with
         // its own order, 4 against B's 1. If A still counted with its order 0, "other" would be
         // hit.
         w.Destroy(*a.GetComponent<Canvas>());
         RaycastCover(w, "inner", RaycastCanvasAt(w, "Inner", 4, &a));
         RaycastCover(w, "other", RaycastCanvasAt(w, "B", 1));
         return "inner";
     }},
};

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UIRaycastCanvases, ::testing::ValuesIn(kCanvasCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
