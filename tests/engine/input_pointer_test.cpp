/*
 * Drives the input system with scripted mouse and touch input and checks who is told what:
 * buttons, UI elements, colliders, the readable pointer state and the trace. Send() queues input
 * that takes effect at the next t.Step(); Press, MoveTo and Release do both for one canvas point.
 * Probe components write to one shared log that Take() returns and empties, so a check covers what
 * came since the last Take(). An element under the pointer keeps presses from a collider behind
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Button.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTypes.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/PointerSpace.h"
#include "engine/input/UIRaycast.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/Text.h"
#include "engine/render/UIRect.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Writes "<object> <notification>" for each UI notification it takes.
class UiProbe : public Component,
                public PointerDownHandler,
                public PointerUpHandler,
                public PointerClickHandler,
                public DragHandler {
  public:
    // Set by Watch() before the next frame. Write() uses it unchecked, so a probe that is given no
    // log crashes at its first notification.
    Lines* lines = nullptr;
    void OnPointerDown(const PointerEvent&) override { Write("down"); }
    void OnPointerUp(const PointerEvent&) override { Write("up"); }
    void OnPointerClick(const PointerEvent&) override { Write("click"); }
    void OnBeginDrag(const PointerEvent&) override { Write("begin"); }
    void OnDrag(const PointerEvent&) override { Write("drag"); }
    void OnEndDrag(const PointerEvent& e) override {
        // The point has been converted from canvas to screen and back, so x is rounded before it
        // becomes part of a line that is compared exactly.
        Write("end at " + std::to_string(static_cast<int>(std::lround(e.canvasPosition.x))));
    }

  private:
    void Write(const std::string& what) { lines->push_back(gameObject().name() + " " + what); }
};

// Takes drags but no presses or clicks, which lets the cases tell an element that handles just
// drags from one that handles both.
class DragProbe : public Component, public DragHandler {
  public:
    Lines* lines = nullptr;
    void OnBeginDrag(const PointerEvent&) override { Write("begin"); }
    void OnDrag(const PointerEvent&) override { Write("drag"); }
    void OnEndDrag(const PointerEvent&) override { Write("end"); }

  private:
    void Write(const std::string& what) { lines->push_back(gameObject().name() + " " + what); }
};

class MouseProbe : public Component {
  public:
    Lines* lines = nullptr;
    void OnMouseOver() override { Write("over"); }
    void OnMouseDown() override { Write("mouse down"); }
    void OnMouseUpAsButton() override { Write("mouse up"); }

  private:
    void Write(const std::string& what) { lines->push_back(gameObject().name() + " " + what); }
};

// A 1280×720 screen (canvas units are pixels, origin at the centre) and a camera at the origin
// showing 10 world units top to bottom (72 pixels a unit).
class InputPointerTest : public ::testing::Test {
  protected:
    InputPointerTest() {
        RegisterRenderTypes(t.types);
        RegisterPhysicsTypes(t.types);
        RegisterInputTypes(t.types);
        world().AddSystem(std::make_unique<PhysicsSystem>());
        input = &InputSystem::Install(world());
        GameObject& camera = world().CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
    }

    World& world() { return t.world(); }
    Lines Take() { return std::exchange(lines, {}); }

    GameObject& MakeCanvas(std::string name = "Canvas", int32_t order = 0) {
        GameObject& canvas = world().CreateObject(std::move(name));
        canvas.AddComponent<Canvas>()->sortingOrder = order;
        return canvas;
    }
    // An element with a picture, centred on a canvas point (in a parent centred on the canvas).
    GameObject& MakeElement(std::string name, GameObject& parent, Vec2 centre,
                            Vec2 size = {100, 100}) {
        GameObject& element = world().CreateObject(std::move(name), &parent.transform());
        element.AddComponent<UIRect>()->size = size;
        element.AddComponent<Image>();
        element.transform().SetLocalPosition(centre);
        return element;
    }
    template <class Probe>
    Probe& Watch(GameObject& object) {
        auto* probe = object.AddComponent<Probe>();
        probe->lines = &lines;
        return *probe;
    }
    // Every box carries a MouseProbe, so a notification to the wrong collider shows up in the log
    // too. A 1 × 1 box is 72 pixels wide on this screen.
    GameObject& MakeBox(std::string name, Vec2 position, Vec2 size = {1, 1}, float z = 0) {
        GameObject& object = world().CreateObject(std::move(name));
        object.transform().SetPosition(Vec3{position.x, position.y, z});
        object.AddComponent<BoxCollider2D>()->size = size;
        Watch<MouseProbe>(object);
        return object;
    }

    Vec2 Screen(Vec2 canvas) { return PointerSpace::Of(world()).CanvasToScreen(canvas); }
    Vec2 ScreenOfWorld(Vec2 w) { return PointerSpace::Of(world()).WorldToScreen(w); }

    void Send(PointerInput::Type type, Vec2 screen, PointerId id = kMousePointer) {
        // The kind follows from the id: kMousePointer is the mouse, any other number a finger.
        // Nothing is stepped here, so several calls in a row land in one frame.
        const PointerKind kind = id == kMousePointer ? PointerKind::Mouse : PointerKind::Touch;
        input->Push(PointerInput{type, id, kind, screen, PointerInput::Units::Pixels});
    }
    // Canvas points, one frame each.
    void Press(Vec2 canvas, PointerId id = kMousePointer) {
        Send(PointerInput::Type::Down, Screen(canvas), id);
        t.Step();
    }
    void MoveTo(Vec2 canvas, PointerId id = kMousePointer) {
        Send(PointerInput::Type::Move, Screen(canvas), id);
        t.Step();
    }
    void Release(Vec2 canvas, PointerId id = kMousePointer) {
        Send(PointerInput::Type::Up, Screen(canvas), id);
        t.Step();
    }

    // Before the world, which may still call the probes while it goes.
    Lines lines;
    testing_support::TestWorld t;
    InputSystem* input = nullptr;
};

// Buttons and clicks ------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    Vec2 press;
    Vec2 release;
    bool interactable;
    int clicks;
};

TEST_F(InputPointerTest, ButtonClicksOnlyOnPressAndReleaseOverIt) {
    // Play covers -50 to 50 both ways and Other x from -250 to -150, so (30, -20) is still on Play
    // and (300, 0) is on neither.
    const ClickCase cases[] = {
        {"press and release on it", {0, 0}, {30, -20}, true, 1},
        {"release outside", {0, 0}, {300, 0}, true, 0},
        {"press outside, release on it", {300, 0}, {0, 0}, true, 0},
        {"release on the other button", {0, 0}, {-200, 0}, true, 0},
        {"not interactable", {0, 0}, {0, 0}, false, 0},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& canvas = MakeCanvas("Canvas" + std::string(c.name));
        GameObject& play = MakeElement("Play", canvas, {0, 0});
        auto* button = play.AddComponent<Button>();
        button->interactable = c.interactable;
        int clicks = 0;
        button->AddListener([&] { ++clicks; });
        GameObject& other = MakeElement("Other", canvas, {-200, 0});
        int otherClicks = 0;
        other.AddComponent<Button>()->AddListener([&] { ++otherClicks; });

        Press(c.press);
        Release(c.release);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(otherClicks, 0);
        // The listeners refer to locals of this pass, so the buttons have to be gone before it
        // ends. Removing the canvas also keeps them from lying under the next case's buttons.
        world().Destroy(canvas);
        t.Step();
    }
}

TEST_F(InputPointerTest, PressAndReleaseInOneFrameStillClicks) {
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    MakeElement("Play", canvas, {0, 0}).AddComponent<Button>()->AddListener([&] { ++clicks; });
    // Both inputs wait for the same Step(), so the press must not be lost although the pointer is
    // up again by the end of the frame.
    Send(PointerInput::Type::Down, Screen({0, 0}));
    Send(PointerInput::Type::Up, Screen({0, 0}));
    t.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputPointerTest, ATextOnAButtonPassesTheClickToIt) {
    GameObject& canvas = MakeCanvas();
    GameObject& play = MakeElement("Play", canvas, {0, 0});
    int clicks = 0;
    play.AddComponent<Button>()->AddListener([&] { ++clicks; });
    // (10, 0) lies within the label's 80 × 40, so the label is what is hit; it has no handler of
    // its own and leaves the press to its parent.
    GameObject& label = world().CreateObject("Label", &play.transform());
    label.AddComponent<UIRect>()->size = {80, 40};
    label.AddComponent<Text>()->text = "Play";

    Press({10, 0});
    Release({10, 0});
    EXPECT_EQ(clicks, 1);
}

// Which element is hit --------------------------------------------------------------------

TEST_F(InputPointerTest, TopmostElementTakesThePress) {
    // Three points are probed: at (0, 0) Front lies over Back, at (150, 0) Child lies over its
    // parent Back, and at (-150, 0) Popup, Under and Back are stacked by canvas order 5, 1 and 0.
    GameObject& low = MakeCanvas("Low", 0);
    GameObject& high = MakeCanvas("High", 5);
    GameObject& back = MakeElement("Back", low, {0, 0}, {400, 400});
    GameObject& front = MakeElement("Front", low, {0, 0});
    GameObject& child = MakeElement("Child", back, {150, 0});
    GameObject& popup = MakeElement("Popup", high, {-150, 0});
    for (GameObject* o : {&back, &front, &child, &popup}) {
        Watch<UiProbe>(*o);
    }
    // "High" was made after "Low" but a canvas made later with a lower order still lies under it.
    GameObject& later = MakeCanvas("Later", 1);
    Watch<UiProbe>(MakeElement("Under", later, {-150, 0}));

    Press({0, 0});
    EXPECT_EQ(Take(), (Lines{"Front down"})) << "a later sibling covers an earlier one";
    Release({0, 0});
    Take();

    Press({150, 0});
    EXPECT_EQ(Take(), (Lines{"Child down"})) << "a child covers its parent";
    Release({150, 0});
    Take();

    Press({-150, 0});
    EXPECT_EQ(Take(), (Lines{"Popup down"})) << "a canvas of a higher sorting order covers";
    Release({-150, 0});
    Take();

    front.SetActive(false);
    // With picture and probe both off, Popup neither shows nor handles anything. The press then
    // goes to the next canvas down, Later with order 1, before Low with order 0.
    popup.GetComponent<Image>()->SetEnabled(false);
    popup.GetComponent<UiProbe>()->SetEnabled(false);
    Press({0, 0});
    EXPECT_EQ(Take(), (Lines{"Back down"})) << "an inactive element is not hit";
    Release({0, 0});
    Take();
    Press({-150, 0});
    EXPECT_EQ(Take(), (Lines{"Under down"})) << "nor one that shows and handles nothing";
}

TEST_F(InputPointerTest, RaycastFilterLetsThePointerThroughOrMakesAHitArea) {
    GameObject& canvas = MakeCanvas();
    Watch<UiProbe>(MakeElement("Card", canvas, {0, 0}));
    // Glass is the later sibling and covers Card completely; its picture alone would be enough to
    // stop the pointer.
    GameObject& glass = MakeElement("Glass", canvas, {0, 0});
    glass.AddComponent<UIRaycast>()->raycastTarget = false;
    EXPECT_FALSE(IsRaycastTarget(glass));

    Press({0, 0});
    Release({0, 0});
    EXPECT_EQ(Take(), (Lines{"Card down", "Card up", "Card click"}));

    // Now the opposite: the picture is off but the element is still a target. Having no handler,
    // it takes the press without a line, and Card below gets nothing.
    glass.GetComponent<UIRaycast>()->raycastTarget = true;
    glass.GetComponent<Image>()->SetEnabled(false);
    EXPECT_TRUE(IsRaycastTarget(glass)) << "an invisible hit area";
    Press({0, 0});
    Release({0, 0});
    EXPECT_TRUE(Take().empty());
}

// Drags --------------------------------------------------------------------------------------

TEST_F(InputPointerTest, DragGoesToTheElementItStartedOnAndEndsOutsideIt) {
    GameObject& canvas = MakeCanvas();
    Watch<UiProbe>(MakeElement("Card", canvas, {-300, 0}));
    Watch<UiProbe>(MakeElement("Other", canvas, {300, 0}));

    Press({-300, 0});
    EXPECT_EQ(Take(), (Lines{"Card down"}));
    MoveTo({-297, 0});
    EXPECT_TRUE(Take().empty()) << "below the drag threshold";
    // The move that passes the threshold gives both the begin and the first drag in the same
    // frame.
    MoveTo({0, 0});
    EXPECT_EQ(Take(), (Lines{"Card begin", "Card drag"}));
    MoveTo({300, 0});
    EXPECT_EQ(Take(), (Lines{"Card drag"}));
    t.Step();
    EXPECT_TRUE(Take().empty()) << "no drag notification without a move";
    Release({300, 0});
    EXPECT_EQ(Take(), (Lines{"Card up", "Card end at 300"}))
        << "the element under the release gets nothing; the dragged one no click";

    // Card covers x from -350 to -250, so -290 is on it again. The order is part of the check: up,
    // then click, and the end of the drag last.
    Press({-300, 0});
    MoveTo({0, 0});
    MoveTo({-290, 0});
    Release({-290, 0});
    EXPECT_EQ(Take(), (Lines{"Card down", "Card begin", "Card drag", "Card drag", "Card up",
                             "Card click", "Card end at -290"}))
        << "an element that takes both is clicked when a drag ends back on it";
}

TEST_F(InputPointerTest, DragBeginsAtTheThresholdInCanvasUnits) {
    GameObject& canvas = MakeCanvas();
    Watch<DragProbe>(MakeElement("Card", canvas, {0, 0}));
    // Reaching the threshold is enough: 19 units do nothing, 20 begin the drag. The distance is
    // taken from the press point, since the second move adds just 1 unit.
    input->settings().dragThreshold = 20.0f;
    Press({0, 0});
    MoveTo({0, 19});
    EXPECT_TRUE(Take().empty());
    MoveTo({0, 20});
    EXPECT_EQ(Take(), (Lines{"Card begin", "Card drag"}));
    Release({0, 20});
    EXPECT_EQ(Take(), (Lines{"Card end"}));
}

TEST_F(InputPointerTest, DragFromAChildGoesToTheNearestAncestorThatTakesDrags) {
    GameObject& canvas = MakeCanvas();
    GameObject& card = MakeElement("Card", canvas, {0, 0}, {200, 200});
    Watch<DragProbe>(card);
    GameObject& icon = MakeElement("Icon", card, {20, 20}, {50, 50});
    int clicks = 0;
    icon.AddComponent<Button>()->AddListener([&] { ++clicks; });

    // The press belongs to Icon's button, while the drag climbs to Card. The release jumps from x
    // 200 back to 20, and that movement gives the second drag line.
    Press({20, 20});
    MoveTo({200, 20});
    Release({20, 20});
    EXPECT_EQ(Take(), (Lines{"Card begin", "Card drag", "Card drag", "Card end"}));
    EXPECT_EQ(clicks, 0) << "a drag taken by another element cancels the click";

    Press({20, 20});
    MoveTo({22, 20});
    Release({22, 20});
    EXPECT_EQ(clicks, 1) << "a jitter below the threshold is still a click";
    EXPECT_TRUE(Take().empty());
}

TEST_F(InputPointerTest, DraggedElementSwitchedOffGetsNoMoreNotifications) {
    GameObject& canvas = MakeCanvas();
    GameObject& card = MakeElement("Card", canvas, {0, 0});
    Watch<DragProbe>(card);
    Press({0, 0});
    MoveTo({100, 0});
    EXPECT_EQ(Take(), (Lines{"Card begin", "Card drag"}));
    // Switched off in mid-drag, the card does not even get the closing end line, so a component
    // that changes state in OnBeginDrag cannot count on OnEndDrag to undo it.
    card.SetActive(false);
    MoveTo({200, 0});
    Release({200, 0});
    EXPECT_TRUE(Take().empty());
}

TEST_F(InputPointerTest, EachFingerKeepsItsOwnPressAndDrag) {
    GameObject& canvas = MakeCanvas();
    Watch<UiProbe>(MakeElement("Card", canvas, {-300, 0}));
    Watch<UiProbe>(MakeElement("Button", canvas, {300, 0}));

    // Finger 1 drags Card while finger 2 presses and lifts on the other element. Finger 1's
    // release at 0 is a movement from -100, which gives one more drag line, and it is off Card, so
    // no click follows.
    Press({-300, 0}, 1);
    MoveTo({-200, 0}, 1);
    Press({300, 0}, 2);
    MoveTo({-100, 0}, 1);
    Release({300, 0}, 2);
    Release({0, 0}, 1);
    EXPECT_EQ(Take(),
              (Lines{"Card down", "Card begin", "Card drag", "Button down", "Card drag",
                     "Button up", "Button click", "Card drag", "Card up", "Card end at 0"}));
}

// World colliders ------------------------------------------------------------------------------

struct ColliderCase {
    const char* name;
    Vec2 press;    // world
    Vec2 release;  // world
    Lines expected;
};

TEST_F(InputPointerTest, ColliderIsToldOfPressAndOfReleaseOnIt) {
    // Sun covers x from -0.5 to 0.5 and Plant from 2.5 to 3.5, so x = -3 is empty. Plant must hear
    // nothing of a press that began on Sun.
    MakeBox("Sun", {0, 0});
    MakeBox("Plant", {3, 0});
    const ColliderCase cases[] = {
        {"press and release on it", {0.1f, 0}, {-0.2f, 0.3f}, {"Sun mouse down", "Sun mouse up"}},
        {"release elsewhere", {0, 0}, {-3, 0}, {"Sun mouse down"}},
        {"release on another collider", {0, 0}, {3, 0}, {"Sun mouse down"}},
        {"press elsewhere, release on it", {-3, 0}, {0, 0}, {}},
    };
    for (const ColliderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Send(PointerInput::Type::Down, ScreenOfWorld(c.press), 7);
        Send(PointerInput::Type::Up, ScreenOfWorld(c.release), 7);
        t.Step();
        Lines got = Take();
        // Over lines depend on where the pointer rests and have their own cases below, so they are
        // dropped here.
        std::erase_if(got, [](const std::string& l) { return l.ends_with(" over"); });
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(InputPointerTest, HoveringMouseIsOverTheColliderEveryFrame) {
    MakeBox("Sun", {0, 0});
    Send(PointerInput::Type::Move, ScreenOfWorld({0.2f, 0.2f}));
    t.Step();
    EXPECT_EQ(Take(), (Lines{"Sun over"}));
    // Two frames without input still give two lines: over follows from where the mouse stands, not
    // from movement.
    t.Step(2);
    EXPECT_EQ(Take(), (Lines{"Sun over", "Sun over"}));
    Send(PointerInput::Type::Down, ScreenOfWorld({0.2f, 0.2f}));
    t.Step();
    EXPECT_EQ(Take(), (Lines{"Sun mouse down", "Sun over"}));
    // Leave carries no useful position, and the mouse still counts as over the sun, so its last
    // point is kept while the button is held.
    Send(PointerInput::Type::Leave, {});
    t.Step();
    EXPECT_EQ(Take(), (Lines{"Sun over"})) << "a held mouse is followed outside the window";
    // The up is delivered, but the Leave in the same frame already takes the mouse away, so no
    // over line follows.
    Send(PointerInput::Type::Up, ScreenOfWorld({0.2f, 0.2f}));
    Send(PointerInput::Type::Leave, {});
    t.Step();
    EXPECT_EQ(Take(), (Lines{"Sun mouse up"})) << "gone once it is up and outside";
}

TEST_F(InputPointerTest, TouchIsOverCollidersOnlyWhileItTouches) {
    MakeBox("Sun", {0, 0});
    Send(PointerInput::Type::Move, ScreenOfWorld({0, 0}), 3);
    t.Step();
    EXPECT_TRUE(Take().empty()) << "a finger that does not touch is nowhere";
    // The finger lands on empty space, so Sun gets no mouse down; sliding onto it afterwards gives
    // over alone.
    Send(PointerInput::Type::Down, ScreenOfWorld({-2, 0}), 3);
    t.Step();
    Send(PointerInput::Type::Move, ScreenOfWorld({0, 0}), 3);
    t.Step();
    EXPECT_EQ(Take(), (Lines{"Sun over"})) << "sliding onto a sun reaches it";
    Send(PointerInput::Type::Up, ScreenOfWorld({0, 0}), 3);
    // Three frames but one line: the finger still counts in the frame it lifts and is gone in the
    // next two.
    t.Step(3);
    EXPECT_EQ(Take(), (Lines{"Sun over"})) << "the lifting frame, then nothing";
}

TEST_F(InputPointerTest, NearestColliderTakesThePointerAndSwitchedOffOnesNone) {
    // The smaller z is nearer to the camera: where the boxes overlap, Near at -1 wins over Far at
    // 5.
    GameObject& far = MakeBox("Far", {0, 0}, {2, 2}, 5);
    GameObject& near = MakeBox("Near", {0, 0}, {1, 1}, -1);
    Send(PointerInput::Type::Down, ScreenOfWorld({0, 0}));
    Send(PointerInput::Type::Up, ScreenOfWorld({0, 0}));
    t.Step();
    EXPECT_EQ(Take(), (Lines{"Near mouse down", "Near mouse up", "Near over"}));

    near.GetComponent<BoxCollider2D>()->SetEnabled(false);
    // No new input is needed: what lies under the resting mouse is looked up afresh in this frame.
    t.Step();
    EXPECT_EQ(Take(), (Lines{"Far over"}));
    far.SetActive(false);
    t.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(InputPointerTest, UiElementOverAColliderKeepsThePointerFromIt) {
    MakeBox("Sun", {0, 0}, {4, 4});
    GameObject& canvas = MakeCanvas();
    // The panel reaches 50 pixels from the centre and Sun 144, so the centre has both and x = 100
    // has Sun alone.
    GameObject& panel = MakeElement("Panel", canvas, {0, 0});  // no handler: it still covers
    Send(PointerInput::Type::Move, Screen({0, 0}));
    Send(PointerInput::Type::Down, Screen({0, 0}));
    Send(PointerInput::Type::Up, Screen({0, 0}));
    t.Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(input->pointer().overUI);

    MoveTo({100, 0});  // off the panel, still on the sun (4 units = 288 pixels wide)
    EXPECT_EQ(Take(), (Lines{"Sun over"}));
    EXPECT_FALSE(input->pointer().overUI);
    panel.SetActive(false);
    MoveTo({0, 0});
    EXPECT_EQ(Take(), (Lines{"Sun over"}));
}

TEST_F(InputPointerTest, ColliderUnderADragIsOverButNotPressed) {
    MakeBox("Sun", {0, 0});
    GameObject& canvas = MakeCanvas();
    // World x = -4 is 4 × 72 = 288 pixels left of the centre. The card's right edge, at -238,
    // stays clear of Sun, which reaches 36 pixels to each side.
    const Vec2 cardCanvas = PointerSpace::Of(world()).ScreenToCanvas(ScreenOfWorld({-4, 0}));
    Watch<DragProbe>(MakeElement("Card", canvas, cardCanvas));
    Press(cardCanvas);
    Send(PointerInput::Type::Move, ScreenOfWorld({0, 0}));
    t.Step();
    Send(PointerInput::Type::Up, ScreenOfWorld({0, 0}));
    t.Step();
    // Sun gets no mouse up because the press began on Card. The mouse stays where it was released,
    // hence the over line after the end.
    EXPECT_EQ(Take(), (Lines{"Card begin", "Card drag", "Sun over", "Card end", "Sun over"}));
}

// What game code reads; trace events ---------------------------------------------------------

TEST_F(InputPointerTest, PointerStateFollowsTheFrameAndTheCamera) {
    // The point lies 1.5 right of and 0.5 below the moved camera, so a worldPosition that ignored
    // the camera would come out as (1.5, -0.5).
    world().Find("Main Camera")->transform().SetPosition(Vec3{2, 1, -10});
    const Vec2 at = PointerSpace::Of(world()).WorldToScreen(Vec3{3.5f, 0.5f});
    Send(PointerInput::Type::Down, at, 4);
    t.Step();
    // Read before the next Step(); later checks call pointer() again, since the pointer being
    // followed can change from frame to frame.
    const PointerState& p = input->pointer();
    EXPECT_EQ(p.id, 4);
    EXPECT_TRUE(p.pressedThisFrame && p.held && !p.releasedThisFrame);
    EXPECT_NEAR(p.worldPosition.x, 3.5f, 1e-4);
    EXPECT_NEAR(p.worldPosition.y, 0.5f, 1e-4);
    t.Step();
    EXPECT_TRUE(!input->pointer().pressedThisFrame && input->pointer().held);

    Send(PointerInput::Type::Down, at, 5);
    t.Step();
    EXPECT_EQ(input->pointer().id, 4) << "the first finger down stays the one followed";
    Send(PointerInput::Type::Up, at, 4);
    t.Step();
    EXPECT_EQ(input->pointer().id, 4);
    EXPECT_TRUE(input->pointer().releasedThisFrame && !input->pointer().held);
    t.Step();
    EXPECT_EQ(input->Find(4), nullptr) << "a lifted finger is forgotten";
    EXPECT_EQ(input->pointer().id, 5) << "then the finger still down is followed";
    Send(PointerInput::Type::Up, at, 5);
    // The first frame reports the release and the second forgets the finger, yet pointer() still
    // gives its last state, marked as not present. Game code has to look at present and not just
    // at the id.
    t.Step(2);
    EXPECT_EQ(input->pointer().id, 5);
    EXPECT_FALSE(input->pointer().present || input->pointer().held);
}

TEST_F(InputPointerTest, TraceNamesClicksDragsAndPressedColliders) {
    std::vector<nlohmann::json> events;
    t.trace.SetListener([&](const nlohmann::json& e) { events.push_back(e); });
    MakeBox("Sun", {0, 0});
    GameObject& canvas = MakeCanvas("Canvas");
    // Table puts a level between the canvas and the elements, so the traced paths have to show the
    // whole chain of names.
    GameObject& table = world().CreateObject("Table", &canvas.transform());
    MakeElement("Play", table, {-300, 0}).AddComponent<Button>();
    Watch<DragProbe>(MakeElement("Card", table, {300, 0}));

    Press({-300, 0});
    Release({-300, 0});
    Press({300, 0});
    MoveTo({350, 0});
    Release({350, 0});
    Send(PointerInput::Type::Down, ScreenOfWorld({0, 0}));
    t.Step();

    Lines got;
    for (const auto& e : events) {
        // Events about an object become "event path", the others the bare event name. Comparing
        // the whole list also catches events that should not be there.
        std::string line = e["ev"].get<std::string>();
        if (e.contains("path")) {
            line += " " + e["path"].get<std::string>();
        }
        got.push_back(line);
    }
    EXPECT_EQ(got, (Lines{"pointer_down", "pointer_up", "click Canvas/Table/Play", "pointer_down",
                          "drag_begin Canvas/Table/Card", "pointer_up",
                          "drag_end Canvas/Table/Card", "pointer_down", "collider_press Sun"}));
    const nlohmann::json& down = events.front();
    // The traced position is in screen pixels: canvas (-300, 0) on the 1280 × 720 screen is (640 -
    // 300, 360) = (340, 360).
    EXPECT_DOUBLE_EQ(down["x"].get<double>(), 340.0);
    EXPECT_DOUBLE_EQ(down["y"].get<double>(), 360.0);
}

}  // namespace
}  // namespace engine
