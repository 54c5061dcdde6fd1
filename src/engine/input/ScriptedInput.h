#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputScript.h"
#include "engine/input/PointerSource.h"

namespace engine {

struct PointerSpace;

// Plays an input script into the InputSystem, deterministic under fixed steps.
//
// Actions begin in the order written; an action is due once its time or frame has come in the
// current scene (and, when it names one, the scene is that scene), and only after the previous
// action of its pointer has finished, so actions of different pointers overlap. A tap lifts in a
// later frame than it touched (after "hold" seconds); a drag moves in "steps" even steps over
// "seconds" and lifts in the frame after its last move. Points are found when they are used, so a
// target that moves is followed. An action whose target is not in the scene is skipped with a line
// in the log.
class ScriptedInput : public PointerSource {
  public:
    explicit ScriptedInput(InputScript script);

    void Feed(World& world, InputSystem& input) override;
    // Every action has been played.
    bool finished() const;

    // The pointer id a script's pointer number plays as, for a device.
    static PointerId IdOf(PointerKind device, int pointer);

  private:
    struct Running {
        const ScriptAction* action = nullptr;
        double startTime = 0.0;  // game time it began
        int64_t lastFrame = 0;   // the frame of its latest step
        int step = 0;            // the next step
        Vec2 from;               // a drag's start, screen pixels
    };
    // One pointer of the script: where it is and what it is doing.
    struct Finger {
        int pointer = 0;
        std::optional<Running> running;
        Vec2 position;  // screen pixels
        bool placed = false;
    };

    void FollowScene(const World& world);
    bool Due(const World& world, const ScriptAction& action) const;
    Finger& FingerFor(int pointer);
    void Begin(World& world, InputSystem& input, const ScriptAction& action);
    // Plays the finger's running action's steps that are due; returns whether it has finished.
    bool Continue(World& world, InputSystem& input, Finger& finger);
    std::optional<Vec2> Resolve(World& world, const PointerSpace& space, const Finger& finger,
                                const ScriptPoint& point, const ScriptAction& action);
    void Send(InputSystem& input, Finger& finger, const ScriptAction& action,
              PointerInput::Type type, Vec2 screen);

    InputScript script_;
    size_t next_ = 0;
    std::vector<Finger> fingers_;  // in the order of their first action
    std::string sceneName_;
    double sceneStart_ = -1.0;
    int64_t sceneFirstFrame_ = 0;
};

}  // namespace engine
