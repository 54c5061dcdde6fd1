#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/platform/FrameLoop.h"

namespace {

// What the loop called, in order: "f1", "f2"... for frames, "done" for the end.
struct FrameLog {
    std::vector<std::string> calls;
    int lastFrame = 0;  // the frame that returns false
};

std::vector<std::string> Expected(int frames) {
    std::vector<std::string> calls;
    for (int i = 1; i <= frames; ++i) {
        calls.push_back("f" + std::to_string(i));
    }
    calls.push_back("done");
    return calls;
}

void RunCounted(FrameLog& log, engine::FrameLoopOptions options) {
    int frame = 0;
    engine::RunFrameLoop(
        [&] {
            ++frame;
            log.calls.push_back("f" + std::to_string(frame));
            return frame < log.lastFrame;
        },
        [&] { log.calls.push_back("done"); }, options);
}

// Every way the loop can be driven calls each frame until one says no, then the end once, and
// returns only after that (the native loop blocks).
TEST(FrameLoopTest, FramesUntilOneSaysNoThenTheEndOnce) {
    struct Case {
        const char* name;
        int lastFrame;
        engine::FrameLoopOptions options;
    };
    const Case cases[] = {
        {"a single frame", 1, {}},
        {"a few frames, no pace", 4, {}},
        {"unpaced", 30, {.minFrameSeconds = 0.0, .unpaced = true}},
        {"unpaced wins over a pace", 3, {.minFrameSeconds = 0.5, .unpaced = true}},
        {"paced", 3, {.minFrameSeconds = 0.002, .unpaced = false}},
    };
    ASSERT_TRUE(engine::FrameLoopBlocks());
    for (const Case& c : cases) {
        FrameLog log;
        log.lastFrame = c.lastFrame;
        RunCounted(log, c.options);
        EXPECT_EQ(log.calls, Expected(c.lastFrame)) << c.name;
    }
}

TEST(FrameLoopTest, AnEmptyEndIsAllowed) {
    int frames = 0;
    engine::RunFrameLoop([&] { return ++frames < 2; }, nullptr, {});
    EXPECT_EQ(frames, 2);
}

// A paced loop stretches every frame but the last to at least its length (a sleep never ends
// early, so only the lower bound is checked; SDL_Delay counts whole milliseconds).
TEST(FrameLoopTest, APacedFrameLastsAtLeastItsLength) {
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    std::vector<uint64_t> starts;
    engine::RunFrameLoop(
        [&] {
            starts.push_back(SDL_GetPerformanceCounter());
            return starts.size() < 4;
        },
        nullptr, {.minFrameSeconds = 0.02, .unpaced = false});
    ASSERT_EQ(starts.size(), 4u);
    for (size_t i = 1; i < starts.size(); ++i) {
        const double gap = static_cast<double>(starts[i] - starts[i - 1]) / ticks;
        EXPECT_GE(gap, 0.018) << "frame " << i;
    }
}

// Unpaced frames never wait, whatever the pace says: a wait of a minute a frame would show.
TEST(FrameLoopTest, UnpacedFramesDoNotWait) {
    const uint64_t start = SDL_GetPerformanceCounter();
    int frames = 0;
    engine::RunFrameLoop([&] { return ++frames < 3; }, nullptr,
                         {.minFrameSeconds = 60.0, .unpaced = true});
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    EXPECT_EQ(frames, 3);
    EXPECT_LT(seconds, 60.0);
}

}  // namespace
