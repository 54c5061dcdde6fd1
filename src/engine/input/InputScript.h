#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Pointer.h"

namespace engine {

class Assets;
class LoadContext;
class TypeRegistry;

// A place an input script points at (the format is told in docs/input.md).
struct ScriptPoint {
    enum class Space {
        Current,  // where the script's pointer is
        Screen,   // pixels, top-left origin, y down
        Canvas,   // UI canvas units, origin at the view's centre, y up
        World,    // world units, through the main camera
        Target,   // the centre of an object found by its path in the scene
    };
    Space space = Space::Current;
    Vec2 value;
    std::string target;
};

struct ScriptAction {
    enum class Kind { Down, Move, Up, Tap, Drag, Leave };
    Kind kind = Kind::Tap;
    // When it is due, counted from the load of the current scene: seconds of game time or frames
    // (1 = the scene's first frame); or counted from the start of the run (runFrame, 1 = the
    // run's first frame). Without any it follows the previous action of its pointer at once.
    std::optional<double> time;
    std::optional<int64_t> frame;
    std::optional<int64_t> runFrame;
    int pointer = 0;                    // which of the script's pointers plays it
    std::optional<PointerKind> device;  // the script's device unless given
    std::string scene;                  // when set, the action waits for a scene of that name
    ScriptPoint at;                     // the drag's start
    ScriptPoint to;                     // the drag's end
    double seconds = 0.0;               // a tap's hold, a drag's length
    int steps = 10;                     // the moves of a drag
    std::string where;                  // "file:line:col" of the action, for messages while running
};

// The settings of a recorded run, which a replay takes where its command line gives none.
struct ScriptRun {
    int64_t frames = 0;  // the run's length
    double step = 0.0;   // its fixed frame step
    std::optional<uint64_t> seed;
    int width = 0;  // its screen, pixels (0: not told)
    int height = 0;
};

struct InputScript {
    PointerKind device = PointerKind::Touch;
    std::vector<ScriptAction> actions;
    std::optional<ScriptRun> run;
};

// Reads a script from the current value of ctx. Bad scripts throw ContentError naming the file
// and the JSON position.
InputScript ReadInputScript(LoadContext& ctx);
// Reads a script file. On a bad file returns nothing and sets error to "file:line:col: ...".
std::optional<InputScript> LoadInputScriptFile(const std::string& path, const TypeRegistry& types,
                                               Assets& assets, std::string& error);

}  // namespace engine
