/*
 * Exercises scripted input from end to end: JSON text becomes an InputScript, a ScriptedInput
 * plays it as a source of the InputSystem, and the world is stepped frame by frame. Probes on the
 * objects append a line with the frame number for each notification, so comparing those lines with
 * literal ones checks order and timing together. Other tests check the position given in reading
 * errors, the frames of button clicks, and that recorded input replays identically in a second
 * world. Sources and probes have to be in place before the first step, because expected frames
 * count from there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/ContentError.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/LoadContext.h"
#include "engine/input/Button.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTypes.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/UIRect.h"
#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Writes "<frame> <object> <notification>" for each notification it takes.
class ScriptProbe : public Component, public PointerDownHandler, public DragHandler {
  public:
    // Not owned, and must be set before the first notification, because Write dereferences it
    // without a check. Watch and BuildTwoCards do so right after adding the component.
    Lines* lines = nullptr;
    // Pointer position in world units at the latest end of a drag, kept apart since the written
    // lines hold no coordinates.
    Vec3 endedAt;
    void OnPointerDown(const PointerEvent&) override { Write("down"); }
    void OnBeginDrag(const PointerEvent&) override { Write("begin"); }
    void OnDrag(const PointerEvent&) override { Write("drag"); }
    void OnEndDrag(const PointerEvent& e) override {
        endedAt = e.worldPosition;
        Write("end");
    }
    void OnMouseOver() override { Write("over"); }
    void OnMouseDown() override { Write("mouse down"); }

  private:
    // The frame is read at the moment of the call, so a notification that comes one frame early or
    // late changes the line and fails the comparison.
    void Write(const std::string& what) {
        lines->push_back(std::to_string(world().frame()) + " " + gameObject().name() + " " + what);
    }
};

// Gives each test a world with physics, input and a tagged camera, plus the list the probes write
// to. The list is declared before the world, so it is destroyed after it and the probes' pointers
// stay valid for the world's whole life.
class InputScriptTest : public ::testing::Test {
  protected:
    InputScriptTest() {
        RegisterInputTypes(t.types);
        world().AddSystem(std::make_unique<PhysicsSystem>());
        input = &InputSystem::Install(world());
        GameObject& camera = world().CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
    }

    World& world() { return t.world(); }
    // Empties the list as it returns it, so a later call gives just the lines written since this
    // one.
    Lines Take() { return std::exchange(lines, {}); }

    // Reads a script from text, as the file "input.json".
    InputScript Read(const std::string& text) {
        // The text must be well-formed JSON, because doc is dereferenced even after a failed
        // check. Mistakes in the content of the script leave as a ContentError instead, which
        // ReadError relies on.
        std::string error;
        auto doc = JsonDocument::Parse(text, "input.json", error);
        EXPECT_TRUE(doc) << error;
        LoadContext ctx(*doc, t.types, *t.assets);
        return ReadInputScript(ctx);
    }
    // Returns an empty string if the script reads without error. No expected message is a prefix
    // of that, so a bad script that is wrongly accepted fails its test.
    std::string ReadError(const std::string& text) {
        try {
            Read(text);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    // The reference is taken before ownership moves to the input system. The source lives on the
    // heap, so the move leaves its address unchanged and the tests can still ask whether it has
    // finished.
    ScriptedInput& Play(const std::string& text) {
        auto script = std::make_unique<ScriptedInput>(Read(text));
        ScriptedInput& ref = *script;
        input->AddSource(std::move(script));
        return ref;
    }

    // The position is local to the parent. Two elements at x 0 and 120 under one parent, each 100
    // wide, have 20 units between them, so a pointer is never on both.
    GameObject& Element(std::string name, Transform* parent, Vec2 centre) {
        GameObject& element = world().CreateObject(std::move(name), parent);
        element.AddComponent<UIRect>()->size = {100, 100};
        element.AddComponent<Image>();
        element.transform().SetLocalPosition(centre);
        return element;
    }
    // T needs a public "lines" member that points to Lines. Call it before stepping, or the probe
    // has nowhere to write.
    template <class T>
    T& Watch(GameObject& object) {
        auto* probe = object.AddComponent<T>();
        probe->lines = &lines;
        return *probe;
    }

    Lines lines;
    testing_support::TestWorld t;
    InputSystem* input = nullptr;
};

// Reading ---------------------------------------------------------------------------------

TEST_F(InputScriptTest, ReadsEveryKindOfActionAndPoint) {
    const InputScript script = Read(R"({"pointer": "mouse", "actions": [
        {"t": 2.0, "tap": {"target": "Canvas/Play"}},
        {"frame": 12, "scene": "Game", "down": {"screen": [10, 20]}},
        {"move": {"canvas": [-5, 5]}},
        {"t": 3, "up": {}},
        {"t": 4, "tap": {"world": [1, 2], "hold": 0.5}},
        {"t": 5, "drag": {"from": {"target": "Canvas/Cards/Card0"}, "to": {"world": [1.5, -0.5]},
                          "seconds": 0.5, "steps": 4}}
    ]})");
    EXPECT_EQ(script.device, PointerKind::Mouse);
    ASSERT_EQ(script.actions.size(), 6u);
    const auto& a = script.actions;
    EXPECT_EQ(a[0].kind, ScriptAction::Kind::Tap);
    EXPECT_EQ(a[0].time, 2.0);
    EXPECT_EQ(a[0].at.space, ScriptPoint::Space::Target);
    EXPECT_EQ(a[0].at.target, "Canvas/Play");
    EXPECT_EQ(a[0].where, "input.json:2:9");
    EXPECT_EQ(a[1].frame, 12);
    EXPECT_EQ(a[1].scene, "Game");
    EXPECT_EQ(a[1].at.space, ScriptPoint::Space::Screen);
    EXPECT_EQ(a[1].at.value, (Vec2{10, 20}));
    // With neither "t" nor "frame" both optionals stay empty, which is different from a time of 0.
    EXPECT_FALSE(a[2].time || a[2].frame);
    EXPECT_EQ(a[2].at.space, ScriptPoint::Space::Canvas);
    // An empty point {} means wherever the pointer already is.
    EXPECT_EQ(a[3].at.space, ScriptPoint::Space::Current);
    // The "hold" of a tap is stored in the same field that takes the "seconds" of a drag.
    EXPECT_EQ(a[4].seconds, 0.5);
    EXPECT_EQ(a[4].at.space, ScriptPoint::Space::World);
    EXPECT_EQ(a[5].kind, ScriptAction::Kind::Drag);
    EXPECT_EQ(a[5].to.value, (Vec2{1.5f, -0.5f}));
    EXPECT_EQ(a[5].steps, 4);
    EXPECT_EQ(Read(R"([{"tap": {}}])").device, PointerKind::Touch) << "a bare list of actions";
}

TEST_F(InputScriptTest, BadScriptsNameTheFileAndPosition) {
    struct BadScript {
        const char* text;
        const char* message;
    };
    // The position is that of the offending value, not of its key. In the first case "scren"
    // starts at column 31 but its array at column 40, and 40 is reported. Where two actions or two
    // kinds of point clash, the later one is blamed.
    const BadScript cases[] = {
        {R"({"actions": [{"t": 1, "tap": {"scren": [1, 2]}}]})",
         "input.json:1:40: actions[0].tap.scren: unknown key \"scren\" of a point"},
        {R"({"actions": [{"t": -1, "tap": {}}]})",
         "input.json:1:20: actions[0].t: expected seconds of 0 or more"},
        {R"({"actions": [{"t": 1, "frame": 3, "tap": {}}]})",
         "input.json:1:20: actions[0].t: an action has \"t\" or \"frame\", not both"},
        {R"({"actions": [{"t": 1}]})",
         "input.json:1:14: actions[0]: an action does one of down, move, up, tap, drag or leave"},
        {R"({"actions": [{"runFrame": 3, "t": 1, "tap": {}}]})",
         "input.json:1:35: actions[0].t: an action has one of \"t\", \"frame\" or \"runFrame\""},
        {R"({"actions": [{"leave": {"screen": [1, 2]}}]})",
         "input.json:1:24: actions[0].leave: a leave is {}"},
        {R"({"actions": [{"tap": {}, "up": {}}]})",
         "input.json:1:32: actions[0].up: an action does one of"},
        {R"({"actions": [{"tap": {"screen": [1, 2], "world": [0, 0]}}]})",
         "input.json:1:50: actions[0].tap.world: a point has one of screen, canvas, world or"},
        {R"({"actions": [{"tap": {"screen": [1]}}]})",
         "input.json:1:33: actions[0].tap.screen: expected [x, y]"},
        {R"({"actions": [{"drag": {"from": {}, "seconds": 1}}]})",
         "input.json:1:23: actions[0].drag: a drag needs \"to\""},
        {R"({"actions": [{"drag": {"from": {}, "to": {}, "steps": 0}}]})",
         "input.json:1:55: actions[0].drag.steps: expected a whole number of 1 or more"},
        {R"({"actions": [{"down": {"target": ""}}]})",
         "input.json:1:34: actions[0].down.target: expected the path of an object"},
        {R"({"actions": [{"swipe": {}}]})",
         "input.json:1:24: actions[0].swipe: unknown key \"swipe\" of an action"},
        {R"({"pointer": "pen", "actions": []})",
         "input.json:1:13: pointer: the pointer is \"touch\" or \"mouse\""},
        {R"({"actions": {}})", "input.json:1:13: actions: expected an array of actions"},
        {R"({"steps": []})", "input.json:1:1: an input script is"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = ReadError(c.text);
        // Just the start is compared, as some expected messages are cut short. The position and
        // path come first, so they are checked in full.
        EXPECT_TRUE(error.starts_with(c.message)) << error;
    }
}

TEST_F(InputScriptTest, FileErrorsNameTheFile) {
    const testing_support::TempDir dir;
    const std::string path = dir.File("broken.json");
    std::ofstream(path) << "[\n  {\"t\": 1, \"tap\": {}}\n  {\"t\": 2}\n]\n";
    std::string error;
    EXPECT_FALSE(LoadInputScriptFile(path, t.types, *t.assets, error));
    EXPECT_TRUE(error.starts_with(path + ":3:")) << error;

    // Opening the file again truncates it. This text is valid JSON, so the error comes from
    // reading the script; a bare list has no "actions" key, so the path starts at [0].
    std::ofstream(path) << "[\n  {\"t\": 1, \"tap\": 5}\n]\n";
    EXPECT_FALSE(LoadInputScriptFile(path, t.types, *t.assets, error));
    EXPECT_TRUE(error.starts_with(path + ":2:19: [0].tap: expected a point")) << error;

    EXPECT_FALSE(LoadInputScriptFile(dir.File("missing.json"), t.types, *t.assets, error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

// Playing ---------------------------------------------------------------------------------

// At 60 frames a second the frame of game time s is 60·s.
TEST_F(InputScriptTest, DragReachesTheCardAndTheFieldAtTheRightFrames) {
    GameObject& canvas = world().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& cards = world().CreateObject("Cards", &canvas.transform());
    cards.transform().SetLocalPosition(Vec3{-400, 200});
    Watch<ScriptProbe>(Element("Card0", &cards.transform(), {0, 0}));
    Watch<ScriptProbe>(Element("Card1", &cards.transform(), {120, 0}));
    GameObject& cell = world().CreateObject("Cell");
    cell.transform().SetPosition(Vec3{1.5f, -0.5f});
    cell.AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    Watch<ScriptProbe>(cell);

    // The touch lands at 0.5 s, frame 30. Five steps over 0.5 s are 0.1 s or 6 frames apart,
    // giving moves at 36, 42, 48, 54 and 60, and the lift follows one frame after the last move.
    ScriptedInput& script = Play(R"([
        {"t": 0.5, "drag": {"from": {"target": "Canvas/Cards/Card0"}, "to": {"world": [1.5, -0.5]},
                            "seconds": 0.5, "steps": 5}}
    ])");
    t.Step(70);
    EXPECT_EQ(Take(), (Lines{"30 Card0 down", "36 Card0 begin", "36 Card0 drag", "42 Card0 drag",
                             "48 Card0 drag", "54 Card0 drag", "60 Card0 drag", "60 Cell over",
                             "61 Card0 end", "61 Cell over"}));
    // Shows that the drag ended at the world point asked for, although it began on a canvas
    // element. The tolerance allows for float rounding.
    const Vec3 end = world().Find("Canvas/Cards/Card0")->GetComponent<ScriptProbe>()->endedAt;
    EXPECT_NEAR(end.x, 1.5f, 1e-3);
    EXPECT_NEAR(end.y, -0.5f, 1e-3);
    EXPECT_TRUE(script.finished());
}

TEST_F(InputScriptTest, QuickDragShowsTheLatestDueMoveEachFrame) {
    GameObject& canvas = world().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& card = Element("Card", &canvas.transform(), {0, 0});
    // Makes the card large enough to lie under the whole path from 0 to 100.
    card.GetComponent<UIRect>()->size = {2000, 2000};
    Watch<ScriptProbe>(card);
    // Ten moves in 0.05 s: three frames of about 3.3 moves each.
    Play(R"([{"drag": {"from": {"canvas": [0, 0]}, "to": {"canvas": [100, 0]},
                       "seconds": 0.05, "steps": 10}}])");
    t.Step(8);
    // Moves are 0.005 s apart and frames about 0.0167 s. Counted from the touch in frame 1, 3
    // moves are due by frame 2, 6 by frame 3 and all 10 by frame 4. Each frame reports one drag,
    // not one for every move due.
    EXPECT_EQ(Take(), (Lines{"1 Card down", "2 Card begin", "2 Card drag", "3 Card drag",
                             "4 Card drag", "5 Card end"}));
}

TEST_F(InputScriptTest, ActionsWaitForTheirSceneAndCountFramesFromItsLoad) {
    struct Scenes : SceneSource {
        bool HasScene(std::string_view name) const override {
            return name == "Menu" || name == "Game";
        }
        void BuildScene(World& w, std::string_view name) override {
            GameObject& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            // The name carries the scene, so a target path such as Canvas/GamePlay can be found
            // only once that scene is built.
            GameObject& play = w.CreateObject(std::string(name) + "Play", &canvas.transform());
            play.AddComponent<UIRect>();
            play.AddComponent<Button>();
        }
    } scenes;
    world().SetSceneSource(&scenes);
    world().LoadSceneNow("Menu");
    Lines clicks;
    // A click is noted in the frame of the lift, one after the touch: the tap at frame 3 clicks in
    // frame 4.
    t.trace.SetListener([&](const nlohmann::json& e) {
        if (e["ev"] == "click") {
            clicks.push_back(std::to_string(world().frame()) + " " + e["path"].get<std::string>());
        }
    });
    // Actions of one pointer run in order. The last tap names no scene, but it stays behind the
    // one that waits for Game, and its 0.05 s then count from Game's load: 3 frames after 11 is
    // 14, with the click in 15.
    Play(R"([
        {"frame": 3, "tap": {"target": "Canvas/MenuPlay"}},
        {"scene": "Game", "frame": 2, "tap": {"target": "Canvas/GamePlay"}},
        {"t": 0.05, "tap": {"target": "Canvas/GamePlay"}}
    ])");
    t.Step(10);
    EXPECT_EQ(clicks, (Lines{"4 Canvas/MenuPlay"}));
    world().LoadScene("Game");
    t.Step();  // frame 11 loads it
    t.Step(5);
    EXPECT_EQ(clicks, (Lines{"4 Canvas/MenuPlay", "14 Canvas/GamePlay", "15 Canvas/GamePlay"}))
        << "Game's second frame is 13; the last tap touches as the one before lifts, 0.05 s in";
}

TEST_F(InputScriptTest, ActionOnAMissingObjectIsSkippedWithALogLine) {
    GameObject& canvas = world().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Watch<ScriptProbe>(Element("Play", &canvas.transform(), {0, 0}));
    ScriptedInput& script = Play(R"([
        {"t": 0.1, "tap": {"target": "Canvas/Nope"}},
        {"tap": {"target": "Canvas/Play"}}
    ])");
    t.Step(8);
    EXPECT_TRUE(t.log.Contains("input.json:2:9: no object \"Canvas/Nope\""));
    // The failed tap is due at 0.1 s, frame 6. Skipping it takes no frame, so the untimed tap
    // behind it touches in that same frame.
    EXPECT_EQ(Take(), (Lines{"6 Play down"}));
    EXPECT_TRUE(script.finished());
}

TEST_F(InputScriptTest, MouseScriptHoversAndTouchScriptTouchesOnlyWhileDown) {
    GameObject& sun = world().CreateObject("Sun");
    sun.AddComponent<BoxCollider2D>();
    Watch<ScriptProbe>(sun);
    Play(R"({"pointer": "mouse", "actions": [{"move": {"target": "Sun"}}]})");
    t.Step(2);
    EXPECT_EQ(Take(), (Lines{"1 Sun over", "2 Sun over"}));

    // A fresh world keeps the mouse pointer of the first half from hovering over the object under
    // test.
    testing_support::TestWorld other;
    RegisterInputTypes(other.types);
    other.world().AddSystem(std::make_unique<PhysicsSystem>());
    InputSystem& touchInput = InputSystem::Install(other.world());
    GameObject& otherSun = other.world().CreateObject("Sun");
    otherSun.AddComponent<BoxCollider2D>();
    Watch<ScriptProbe>(otherSun);
    std::string error;
    auto doc = JsonDocument::Parse(
        R"([{"move": {"target": "Sun"}}, {"t": 0.05, "tap": {"world": [0.2, 0.2]}}])", "touch.json",
        error);
    LoadContext ctx(*doc, other.types, *other.assets);
    touchInput.AddSource(std::make_unique<ScriptedInput>(ReadInputScript(ctx)));
    other.Step(6);
    // The untimed move leaves no line, since a touch pointer that isn't down is over nothing. The
    // tap at 0.05 s touches in frame 3, and the frame of the lift, 4, still counts as over.
    EXPECT_EQ(Take(), (Lines{"3 Sun mouse down", "3 Sun over", "4 Sun over"}));
}

// Several pointers -------------------------------------------------------------------------

// Two cards side by side on a canvas, each writing what it is told.
void BuildTwoCards(World& world, Lines& lines) {
    // The fixture's world already has a main camera, while the replay world has none, so one is
    // added only where it is missing.
    if (world.FindWithTag("MainCamera") == nullptr) {
        GameObject& camera = world.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
    }
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 2; ++i) {
        GameObject& card = world.CreateObject("Card" + std::to_string(i), &canvas.transform());
        card.AddComponent<UIRect>()->size = {100, 100};
        card.AddComponent<Image>();
        card.transform().SetLocalPosition(Vec3{-400.0f + 200.0f * static_cast<float>(i), 200});
        card.AddComponent<ScriptProbe>()->lines = &lines;
    }
}

// The drags carry different pointer ids, the first using the default 0, so the second starts
// without waiting for the first to end. Finger 0 is down from frame 30 and moves every 6 frames up
// to 60; finger 1 touches at 36, moves at 42 and 48 and lifts at 49.
constexpr const char* kTwoFingers = R"([
    {"t": 0.5, "drag": {"from": {"target": "Canvas/Card0"}, "to": {"canvas": [300, 0]},
                        "seconds": 0.5, "steps": 5}},
    {"t": 0.6, "id": 1, "drag": {"from": {"target": "Canvas/Card1"}, "to": {"canvas": [300, -200]},
                                 "seconds": 0.2, "steps": 2}}
])";

TEST_F(InputScriptTest, TwoPointersDragTwoCardsAtOnce) {
    BuildTwoCards(world(), lines);
    ScriptedInput& script = Play(kTwoFingers);
    // Frame 40 lies inside both drags, 30 to 61 and 36 to 49, so both fingers must be held.
    t.Step(40);
    EXPECT_EQ(input->Find(ScriptedInput::IdOf(PointerKind::Touch, 0))->held, true);
    EXPECT_EQ(input->Find(ScriptedInput::IdOf(PointerKind::Touch, 1))->held, true)
        << "the second finger touches while the first drags";
    EXPECT_EQ(input->pointer().id, ScriptedInput::IdOf(PointerKind::Touch, 0))
        << "game code follows the first finger down";
    t.Step(30);
    EXPECT_EQ(Take(), (Lines{"30 Card0 down", "36 Card1 down", "36 Card0 begin", "36 Card0 drag",
                             "42 Card0 drag", "42 Card1 begin", "42 Card1 drag", "48 Card0 drag",
                             "48 Card1 drag", "49 Card1 end", "54 Card0 drag", "60 Card0 drag",
                             "61 Card0 end"}));
    EXPECT_TRUE(script.finished());
}

TEST_F(InputScriptTest, RecordedInputReplaysInTheSameFrames) {
    BuildTwoCards(world(), lines);
    InputRecorder recorder;
    // Set before the first step so that the recording covers the run from its first frame.
    input->SetRecorder(&recorder);
    Play(kTwoFingers);
    t.Step(70);
    const Lines played = Take();
    // Without this, a play that did nothing would match a replay that did nothing.
    ASSERT_FALSE(played.empty());
    const std::string recorded = recorder.Script({70, 7, 1.0 / 60.0, 1280, 720});

    const InputScript script = Read(recorded);
    ASSERT_TRUE(script.run);
    EXPECT_EQ(script.run->frames, 70);
    EXPECT_EQ(script.run->seed, 7u);
    EXPECT_EQ(script.run->width, 1280);
    EXPECT_EQ(script.run->height, 720);
    EXPECT_EQ(script.actions.size(), recorder.size());
    // Recorded actions are tied to frames of the run rather than to times, which lets the replay
    // hit the same frames.
    EXPECT_TRUE(script.actions.front().runFrame);

    testing_support::TestWorld other;
    RegisterInputTypes(other.types);
    other.world().AddSystem(std::make_unique<PhysicsSystem>());
    InputSystem& replayInput = InputSystem::Install(other.world());
    // Probes of both worlds write to the same list. Take emptied it after the first run, so it now
    // collects the replay alone.
    BuildTwoCards(other.world(), lines);
    InputRecorder again;
    replayInput.SetRecorder(&again);
    replayInput.AddSource(std::make_unique<ScriptedInput>(script));
    other.Step(70);
    EXPECT_EQ(Take(), played);
    EXPECT_EQ(again.Script({70, 7, 1.0 / 60.0, 1280, 720}), recorded)
        << "a replay's recording is the recording";
}

TEST_F(InputScriptTest, ReadsPointerIdsRunFramesAndLeaves) {
    const InputScript script = Read(R"({"pointer": "mouse", "run": {"frames": 9, "step": 0.02},
        "actions": [
        {"runFrame": 3, "move": {"screen": [1, 2]}},
        {"runFrame": 4, "id": 2, "device": "touch", "down": {"screen": [5, 6]}},
        {"runFrame": 5, "leave": {}}
    ]})");
    ASSERT_EQ(script.actions.size(), 3u);
    EXPECT_EQ(script.actions[0].runFrame, 3);
    EXPECT_EQ(script.actions[0].pointer, 0);
    // The script's "pointer" is not copied into its actions: device stays empty unless the action
    // names one, as the next action does with "touch".
    EXPECT_FALSE(script.actions[0].device);
    EXPECT_EQ(script.actions[1].pointer, 2);
    EXPECT_EQ(script.actions[1].device, PointerKind::Touch);
    EXPECT_EQ(script.actions[2].kind, ScriptAction::Kind::Leave);
    ASSERT_TRUE(script.run);
    EXPECT_EQ(script.run->frames, 9);
    EXPECT_DOUBLE_EQ(script.run->step, 0.02);
    // A "run" block may give just some of its values; those left out stay unset rather than
    // getting a default.
    EXPECT_FALSE(script.run->seed);
}

}  // namespace
}  // namespace engine
