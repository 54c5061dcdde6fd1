// A session in a real X11 window on a virtual display, recorded with --record, replays headless
// to the same trace, byte for byte: a player's session becomes a test case.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "support/RunProgram.h"
#include "support/VirtualDisplay.h"

namespace {

using testing_support::ProgramResult;
using testing_support::RunHedgerow;
using testing_support::TempDir;
using testing_support::VirtualDisplay;

// The mouse of a person's won battle of level 1: cards dragged, sun gathered by hovering.
const char* const kSession = HEDGEROW_TEST_DATA "/e2e/person_battle_won.json";

TEST(RecordReplayTest, WindowSessionReplaysHeadlessToTheSameTrace) {
    if (!VirtualDisplay::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    const TempDir dir;
    std::map<std::string, std::string> env = display.WindowEnvironment();
    env["SDL_RENDER_VSYNC"] = "0";
    // Headless runs play into the dummy audio device; the window run must too, or its trace
    // starts with the line that no sound device was found.
    env["SDL_AUDIODRIVER"] = "dummy";
    // 1/30 s steps without waiting between frames: 40 s of battle take about half a minute.
    const ProgramResult window = RunHedgerow(
        {"--window", "1280x720", "--level", "1", "--seed", "4", "--fixed-dt", "0.0333333333",
         "--seconds", "40", "--input", kSession, "--record", dir.File("session.json"), "--trace",
         dir.File("window.jsonl"), "--prefs", dir.File("window.db")},
        env);
    ASSERT_EQ(window.exitCode, 0) << window.output;
    const std::string recorded = testing_support::ReadWholeFile(dir.File("session.json"));
    ASSERT_NE(recorded.find("\"down\""), std::string::npos) << recorded.substr(0, 500);
    EXPECT_NE(recorded.find("\"frames\":"), std::string::npos) << recorded.substr(0, 200);
    EXPECT_NE(recorded.find("\"seed\":4"), std::string::npos) << recorded.substr(0, 200);

    // The recording carries the run's length, step, seed and screen; the start is given again.
    const ProgramResult replay =
        RunHedgerow({"--headless", "--level", "1", "--input", dir.File("session.json"), "--trace",
                     dir.File("replay.jsonl"), "--prefs", dir.File("replay.db")});
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    const std::string windowTrace = testing_support::ReadWholeFile(dir.File("window.jsonl"));
    const std::string replayTrace = testing_support::ReadWholeFile(dir.File("replay.jsonl"));
    ASSERT_NE(windowTrace.find("\"ev\":\"plant_setup\""), std::string::npos)
        << "the session planted something";
    EXPECT_EQ(windowTrace.size(), replayTrace.size());
    EXPECT_TRUE(windowTrace == replayTrace) << "the traces differ";
}

}  // namespace
