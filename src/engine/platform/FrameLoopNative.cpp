// The frame loop of every build but the browser's: a plain loop on the calling thread, each frame
// stretched with a sleep to the least length asked for.
#include <SDL.h>

#include <cstdint>
#include <utility>

#include "engine/platform/FrameLoop.h"

namespace engine {

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finished,
                  FrameLoopOptions options) {
    const bool paced = !options.unpaced && options.minFrameSeconds > 0.0;
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        const uint64_t start = paced ? SDL_GetPerformanceCounter() : 0;
        if (!frame()) {
            break;
        }
        if (paced) {
            const double frameSeconds =
                static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks;
            if (frameSeconds < options.minFrameSeconds) {
                SDL_Delay(static_cast<uint32_t>((options.minFrameSeconds - frameSeconds) * 1000.0));
            }
        }
    }
    if (finished) {
        finished();
    }
}

bool FrameLoopBlocks() {
    return true;
}

void EndProgram(int /*exitCode*/) {}

}  // namespace engine
