/*
 * Plays an input script into the InputSystem as a pointer source. Each frame Feed first notes
 * scene changes, which Due relies on to count frames, then continues running taps and drags, and
 * then begins the actions that are due, in script order. Begin sends the first input of an action;
 * a tap or drag stays in its finger's running slot for Continue to finish in later frames. All
 * input leaves through Send, in screen pixels, which also remembers where each finger is.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerSpace.h"

namespace engine {

namespace {

// Fixed steps add up to times like 1.9999999; a step due at 2 s is due then.
constexpr double kScriptTimeSlack = 1e-9;

}  // namespace

ScriptedInput::ScriptedInput(InputScript script) : script_(std::move(script)) {}

// Pointer 0 gets id -2 and pointer 1 gets -3; a mouse gets -1 whatever its pointer number.
PointerId ScriptedInput::IdOf(PointerKind device, int pointer) {
    // The mouse is one pointer; fingers count down from the scripts' own finger, away from the
    // ids of real fingers.
    return device == PointerKind::Mouse ? kMousePointer : kScriptedFinger - pointer;
}

// Having begun every action is not enough: a running tap or drag still has its Up to send.
bool ScriptedInput::finished() const {
    return next_ >= script_.actions.size() &&
           std::none_of(fingers_.begin(), fingers_.end(),
                        [](const Finger& f) { return f.running.has_value(); });
}

void ScriptedInput::FollowScene(const World& world) {
    // The run time at which the scene began stays constant while the scene runs. Comparing it as
    // well as the name notices a reload of the same scene, which restarts the frame count.
    const double start = world.time().time() - world.sceneTime();
    if (world.sceneName() != sceneName_ || std::abs(start - sceneStart_) > kScriptTimeSlack) {
        sceneName_ = world.sceneName();
        sceneStart_ = start;
        sceneFirstFrame_ = world.frame();
    }
}

// An action for another scene waits until that scene is current. After that the first condition
// set decides, in the order time, frame, runFrame; with none set the action is due at once.
bool ScriptedInput::Due(const World& world, const ScriptAction& action) const {
    if (!action.scene.empty() && world.sceneName() != action.scene) {
        return false;
    }
    if (action.time) {
        return world.sceneTime() >= *action.time - kScriptTimeSlack;
    }
    if (action.frame) {
        // The scene's first frame counts as 1: if it was frame 120, frame 122 is the third.
        return world.frame() - sceneFirstFrame_ + 1 >= *action.frame;
    }
    if (action.runFrame) {
        return world.frame() >= *action.runFrame;
    }
    return true;
}

// Adding a finger may move the others in memory, so a reference from here holds only until the
// next call with a new pointer.
ScriptedInput::Finger& ScriptedInput::FingerFor(int pointer) {
    for (Finger& finger : fingers_) {
        if (finger.pointer == pointer) {
            return finger;
        }
    }
    fingers_.push_back(Finger{pointer, std::nullopt, {}, false});
    return fingers_.back();
}

void ScriptedInput::Feed(World& world, InputSystem& input) {
    FollowScene(world);
    for (Finger& finger : fingers_) {
        if (finger.running && Continue(world, input, finger)) {
            finger.running.reset();
        }
    }
    // Several actions can begin in one frame, since a Down, Move, Up or Leave leaves nothing
    // running.
    while (next_ < script_.actions.size()) {
        const ScriptAction& action = script_.actions[next_];
        // An action waits for the previous action of its pointer, and every later action waits
        // for it: actions begin in the order written.
        if (FingerFor(action.pointer).running || !Due(world, action)) {
            return;
        }
        ++next_;
        Begin(world, input, action);
    }
}

void ScriptedInput::Begin(World& world, InputSystem& input, const ScriptAction& action) {
    Finger& finger = FingerFor(action.pointer);
    // Handled before Resolve because leaving needs no point to be found.
    if (action.kind == ScriptAction::Kind::Leave) {
        Send(input, finger, action, PointerInput::Type::Leave, finger.position);
        return;
    }
    const std::optional<Vec2> at =
        Resolve(world, PointerSpace::Of(world), finger, action.at, action);
    // The action is dropped, not retried: next_ has already moved past it, so the script goes on.
    if (!at) {
        return;
    }
    switch (action.kind) {
        case ScriptAction::Kind::Down:
            Send(input, finger, action, PointerInput::Type::Down, *at);
            return;
        case ScriptAction::Kind::Move:
            Send(input, finger, action, PointerInput::Type::Move, *at);
            return;
        case ScriptAction::Kind::Up:
            Send(input, finger, action, PointerInput::Type::Up, *at);
            return;
        case ScriptAction::Kind::Tap:
        case ScriptAction::Kind::Drag:
            Send(input, finger, action, PointerInput::Type::Down, *at);
            // Stores a pointer into script_.actions, so that list must not change while the action
            // runs. The current frame is noted as the last one used, and the first move is step 1.
            finger.running = Running{&action, world.time().time(), world.frame(), 1, *at};
            return;
        case ScriptAction::Kind::Leave:
            return;
    }
}

// Returns true once the Up has been sent, which tells Feed to clear the running slot.
bool ScriptedInput::Continue(World& world, InputSystem& input, Finger& finger) {
    Running& run = *finger.running;
    const ScriptAction& action = *run.action;
    // Allows one input a frame and keeps the Up out of the frame of its Down, even for a tap of
    // zero seconds.
    if (world.frame() <= run.lastFrame) {
        return false;
    }
    const double elapsed = world.time().time() - run.startTime + kScriptTimeSlack;
    if (action.kind == ScriptAction::Kind::Tap) {
        if (elapsed < action.seconds) {
            return false;
        }
        Send(input, finger, action, PointerInput::Type::Up, finger.position);
        return true;
    }
    // After the last move step is steps + 1, so the Up follows in a later frame. With zero steps
    // the drag ends here without a move, before the divisions by steps below.
    if (run.step > action.steps) {
        Send(input, finger, action, PointerInput::Type::Up, finger.position);
        return true;
    }
    // A frame shows one position: the latest of the moves that are due.
    int due = run.step - 1;
    // A drag of 1 s in 4 steps has a step due every 0.25 s. At 0.6 s due rises from 0 to 2, so
    // step 1 is skipped, the move goes halfway and the next step is 3.
    while (due < action.steps && action.seconds * (due + 1) / action.steps <= elapsed) {
        ++due;
    }
    if (due < run.step) {
        return false;
    }
    // Looked up again for each move, so the drag follows a target that moves.
    const std::optional<Vec2> to =
        Resolve(world, PointerSpace::Of(world), finger, action.to, action);
    // The target is gone, so the finger lifts where it is and is not left held.
    if (!to) {
        Send(input, finger, action, PointerInput::Type::Up, finger.position);
        return true;
    }
    const float f = static_cast<float>(due) / static_cast<float>(action.steps);
    // Measured from the fixed start, not the last position; at the last step f is 1 and the finger
    // is on the target.
    Send(input, finger, action, PointerInput::Type::Move, run.from + (*to - run.from) * f);
    run.step = due + 1;
    run.lastFrame = world.frame();
    return false;
}

// Turns each kind of point into screen pixels. Only a Target can fail: if its object is not found,
// this logs the place in the script and returns nothing, and the caller ends the action.
std::optional<Vec2> ScriptedInput::Resolve(World& world, const PointerSpace& space,
                                           const Finger& finger, const ScriptPoint& point,
                                           const ScriptAction& action) {
    switch (point.space) {
        case ScriptPoint::Space::Current:
            // A finger that has sent nothing yet has no position, so it starts at the centre of
            // the viewport.
            return finger.placed ? finger.position : space.layout.viewportCentre();
        case ScriptPoint::Space::Screen:
            return point.value;
        case ScriptPoint::Space::Canvas:
            return space.CanvasToScreen(point.value);
        case ScriptPoint::Space::World:
            return space.WorldToScreen(Vec3(point.value));
        case ScriptPoint::Space::Target:
            break;
    }
    if (const GameObject* object = world.Find(point.target)) {
        return ScreenCentreOf(*object, space);
    }
    world.log().Write("Input script " + action.where + ": no object \"" + point.target +
                      "\" in the scene \"" + world.sceneName() + "\"; the action stops");
    return std::nullopt;
}

void ScriptedInput::Send(InputSystem& input, Finger& finger, const ScriptAction& action,
                         PointerInput::Type type, Vec2 screen) {
    // Later Current points and the closing Up of a tap or drag use this position.
    finger.position = screen;
    finger.placed = true;
    // The action's own device wins over the script's, and it also decides the pointer id.
    const PointerKind device = action.device.value_or(script_.device);
    input.Push(PointerInput{type, IdOf(device, action.pointer), device, screen,
                            PointerInput::Units::Pixels});
}

}  // namespace engine
