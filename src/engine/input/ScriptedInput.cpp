#include "engine/input/ScriptedInput.h"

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

bool ScriptedInput::finished() const {
    return next_ >= script_.actions.size() && !running_;
}

void ScriptedInput::FollowScene(const World& world) {
    const double start = world.time().time() - world.sceneTime();
    if (world.sceneName() != sceneName_ || std::abs(start - sceneStart_) > kScriptTimeSlack) {
        sceneName_ = world.sceneName();
        sceneStart_ = start;
        sceneFirstFrame_ = world.frame();
    }
}

bool ScriptedInput::Due(const World& world, const ScriptAction& action) const {
    if (!action.scene.empty() && world.sceneName() != action.scene) {
        return false;
    }
    if (action.time) {
        return world.sceneTime() >= *action.time - kScriptTimeSlack;
    }
    if (action.frame) {
        return world.frame() - sceneFirstFrame_ + 1 >= *action.frame;
    }
    return true;
}

void ScriptedInput::Feed(World& world, InputSystem& input) {
    FollowScene(world);
    while (true) {
        if (running_) {
            if (!Continue(world, input)) {
                return;
            }
            running_.reset();
        }
        if (next_ >= script_.actions.size()) {
            return;
        }
        const ScriptAction& action = script_.actions[next_];
        if (!Due(world, action)) {
            return;
        }
        ++next_;
        Begin(world, input, action);
    }
}

void ScriptedInput::Begin(World& world, InputSystem& input, const ScriptAction& action) {
    const std::optional<Vec2> at = Resolve(world, PointerSpace::Of(world), action.at, action);
    if (!at) {
        return;
    }
    switch (action.kind) {
        case ScriptAction::Kind::Down:
            Send(input, PointerInput::Type::Down, *at);
            return;
        case ScriptAction::Kind::Move:
            Send(input, PointerInput::Type::Move, *at);
            return;
        case ScriptAction::Kind::Up:
            Send(input, PointerInput::Type::Up, *at);
            return;
        case ScriptAction::Kind::Tap:
        case ScriptAction::Kind::Drag:
            Send(input, PointerInput::Type::Down, *at);
            running_ = Running{&action, world.time().time(), world.frame(), 1, *at};
            return;
    }
}

bool ScriptedInput::Continue(World& world, InputSystem& input) {
    Running& run = *running_;
    const ScriptAction& action = *run.action;
    if (world.frame() <= run.lastFrame) {
        return false;
    }
    const double elapsed = world.time().time() - run.startTime + kScriptTimeSlack;
    if (action.kind == ScriptAction::Kind::Tap) {
        if (elapsed < action.seconds) {
            return false;
        }
        Send(input, PointerInput::Type::Up, position_);
        return true;
    }
    if (run.step > action.steps) {
        Send(input, PointerInput::Type::Up, position_);
        return true;
    }
    // A frame shows one position: the latest of the moves that are due.
    int due = run.step - 1;
    while (due < action.steps && action.seconds * (due + 1) / action.steps <= elapsed) {
        ++due;
    }
    if (due < run.step) {
        return false;
    }
    const std::optional<Vec2> to = Resolve(world, PointerSpace::Of(world), action.to, action);
    if (!to) {
        Send(input, PointerInput::Type::Up, position_);
        return true;
    }
    const float f = static_cast<float>(due) / static_cast<float>(action.steps);
    Send(input, PointerInput::Type::Move, run.from + (*to - run.from) * f);
    run.step = due + 1;
    run.lastFrame = world.frame();
    return false;
}

std::optional<Vec2> ScriptedInput::Resolve(World& world, const PointerSpace& space,
                                           const ScriptPoint& point, const ScriptAction& action) {
    switch (point.space) {
        case ScriptPoint::Space::Current:
            return placed_ ? position_ : space.layout.viewportCentre();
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

void ScriptedInput::Send(InputSystem& input, PointerInput::Type type, Vec2 screen) {
    position_ = screen;
    placed_ = true;
    const bool mouse = script_.device == PointerKind::Mouse;
    input.Push(PointerInput{type, mouse ? kMousePointer : kScriptedFinger, script_.device, screen,
                            PointerInput::Units::Pixels});
}

}  // namespace engine
