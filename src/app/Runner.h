#pragma once

#include <cstdint>

namespace engine {
class Assets;
class Log;
class TypeRegistry;
}  // namespace engine

namespace app {

struct Options;

// What a run's frames came to: how many, the game clock (unscaled) they covered, and the wall
// time and the processor time of the game's thread the frame loop took (from the first frame to
// the last, set-up left out; on a busy machine the wall time includes waits for a core).
struct RunStats {
    int64_t frames = 0;
    double gameSeconds = 0.0;
    double loopSeconds = 0.0;
    double loopCpuSeconds = 0.0;
};

// Plays a whole run on this thread: opens the window (or the offscreen target), makes the world
// and runs frames until the player quits or the run's length is reached. Returns the process's
// exit code; stats, when given, receive the run's figures. Only where the frame loop blocks (the
// benchmarks and tests); app::Main hands a RunSession it owns to the frame loop instead.
int Run(const Options& options, const engine::TypeRegistry& types, engine::Assets& assets,
        engine::Log& log, RunStats* stats = nullptr);

}  // namespace app
