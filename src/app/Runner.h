#pragma once

namespace engine {
class Assets;
class Log;
class TypeRegistry;
}  // namespace engine

namespace app {

struct Options;

// Opens the window (or the offscreen target), makes the world and runs frames until the player
// quits or the run's length is reached. Returns the process's exit code.
int Run(const Options& options, const engine::TypeRegistry& types, engine::Assets& assets,
        engine::Log& log);

}  // namespace app
