// The browser's frame loop: the page calls back once a display frame (requestAnimationFrame), or,
// for a run nobody watches, as soon as it can, with as many frames per call as fit in a few
// milliseconds so the page stays responsive.
#include <emscripten/emscripten.h>

#include <memory>
#include <utility>

#include "engine/platform/FrameLoop.h"

namespace engine {

namespace {

// How long one unpaced callback keeps stepping frames before it gives the page back.
constexpr double kUnpacedBatchMs = 8.0;

struct BrowserFrameLoop {
    std::function<bool()> frame;
    std::function<void()> finished;
    bool unpaced = false;
};

void RunBrowserFrames(void* arg) {
    auto* loop = static_cast<BrowserFrameLoop*>(arg);
    bool more = loop->frame();
    if (loop->unpaced) {
        const double start = emscripten_get_now();
        while (more && emscripten_get_now() - start < kUnpacedBatchMs) {
            more = loop->frame();
        }
    }
    if (more) {
        return;
    }
    emscripten_cancel_main_loop();
    // The loop is over: nothing calls back with `arg` any more. `finished` runs after the loop
    // lets go of its state, so it may start another loop.
    std::unique_ptr<BrowserFrameLoop> owned(loop);
    std::function<bool()> frame = std::move(owned->frame);
    std::function<void()> finished = std::move(owned->finished);
    owned.reset();
    if (finished) {
        finished();
    }
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finished,
                  FrameLoopOptions options) {
    auto loop = std::make_unique<BrowserFrameLoop>();
    loop->frame = std::move(frame);
    loop->finished = std::move(finished);
    loop->unpaced = options.unpaced;
    const bool unpaced = options.unpaced;
    // Returns at once (no simulated infinite loop): the page owns the loop from here on.
    emscripten_set_main_loop_arg(&RunBrowserFrames, loop.release(), 0, 0);
    if (unpaced) {
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
}

bool FrameLoopBlocks() {
    return false;
}

void EndProgram(int exitCode) {
    // The frame loop kept the runtime alive; a plain exit() would leave it so, and the page would
    // never hear that the game ended.
    emscripten_force_exit(exitCode);
}

}  // namespace engine
