#pragma once

#include <memory>

#include "engine/platform/FrameLoop.h"

namespace engine {
class Assets;
class Log;
class TypeRegistry;
}  // namespace engine

namespace app {

struct Options;
struct RunStats;

// One run of the game, from its set-up to what follows its last frame, kept in one object so that
// whatever drives the frames (a blocking loop, or the browser between its display frames) can own
// it. The types, the content and the log must outlive the session.
class RunSession {
  public:
    RunSession(const Options& options, const engine::TypeRegistry& types, engine::Assets& assets,
               engine::Log& log);
    ~RunSession();
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    // Opens the window (or the offscreen target), makes the world and loads the first scene.
    // Returns 0 when the frames can start, else the process's exit code (nothing is to run then).
    int Start();
    // How the frames want to be driven (known once Start has succeeded): a window keeps a pace,
    // a headless run steps as fast as it can.
    engine::FrameLoopOptions frameLoopOptions() const;
    // Plays one frame: the window's events, the world's step, drawing and screenshots. Returns
    // false once the run is over (the player quit, the game asked to, or the run's length is
    // reached).
    bool Frame();
    // After the last frame: the trace flushed, the recording and the autoplay summary written.
    // Returns the process's exit code; stats, when given, receive the run's figures.
    int Finish(RunStats* stats = nullptr);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace app
