/*
 * Writes trace events about input, with either an object's path or a pointer's screen and world
 * position, and writes nothing while the world's trace is off.
 */
#include "engine/input/detail/InputTrace.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Two decimals keep the trace readable; fixed-step runs still give the same text every time.
double RoundForInputTrace(float value) {
    // 1.237 becomes 123.7, rounds to 124 and gives 1.24.
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

}  // namespace

// Walks from the object up to its root, then joins the names in reverse: an Icon under Card under
// Canvas gives "Canvas/Card/Icon".
std::string InputObjectPath(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o != nullptr;) {
        chain.push_back(o);
        const Transform* parent = o->transform().parent();
        o = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += (*it)->name();
    }
    return path;
}

void TraceInputObject(World& world, std::string_view ev, const GameObject& object) {
    // Tested first so that no path is built when nothing would be written.
    if (world.trace().enabled()) {
        world.trace().Emit(ev, {{"path", InputObjectPath(object)}});
    }
}

void TracePointerAt(World& world, std::string_view ev, Vec2 screen, Vec3 worldPoint) {
    if (world.trace().enabled()) {
        world.trace().Emit(ev, {{"x", RoundForInputTrace(screen.x)},
                                {"y", RoundForInputTrace(screen.y)},
                                {"wx", RoundForInputTrace(worldPoint.x)},
                                {"wy", RoundForInputTrace(worldPoint.y)}});
    }
}

}  // namespace engine
