#pragma once

#include <functional>

namespace engine {

// How a run's frames are driven.
struct FrameLoopOptions {
    // In a window: the least time a frame takes, so a fast machine does not spin (0 = no wait).
    // The browser paces frames itself and ignores this.
    double minFrameSeconds = 0.0;
    // Nobody looks at the frames (a headless run): step as fast as the machine allows. In the
    // browser, frames then come in batches of a few milliseconds instead of one per display frame.
    bool unpaced = false;
};

// Runs the game's frames: calls `frame` once a frame until it returns false, then `finished`
// once. Natively this blocks until then. In the browser it returns at once and the page's own
// frame callback goes on calling `frame`, so both callables must own (or outlive) what they use.
void RunFrameLoop(std::function<bool()> frame, std::function<void()> finished,
                  FrameLoopOptions options);

// True when RunFrameLoop blocks until the last frame (every build but the browser's).
bool FrameLoopBlocks();

// Ends the program after its last frame with exitCode. In the browser this is what tells the page
// that the game is over (its Module.onExit), so that it can show its end screen instead of the
// last frame; it does not return there. Natively the return from main does that, and this does
// nothing.
void EndProgram(int exitCode);

}  // namespace engine
