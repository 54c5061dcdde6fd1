/*
 * Starts two game processes on one new save file and checks that exactly one of them is refused
 * it. Both run until their traces show them in play at the same time, then are stopped and waited
 * for. Their outputs and traces tell which was refused, and the save is opened last, when neither
 * process holds it any more.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "support/RunProgram.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::StartHedgerow;
using testing_support::TempDir;

constexpr const char* kRefusedLine = "is in use by another copy of the game";

// Also used to poll a trace while the game writes it: a file that does not exist yet counts as 0
// lines.
std::size_t CountLines(const std::string& path) {
    std::ifstream in(path);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
    }
    return lines;
}

// Parses without exceptions, so a line that is not whole JSON, such as a last one cut short, is
// passed over.
bool TraceLogs(const std::string& trace, const std::string& text) {
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded() && event.value("ev", "") == "log" &&
            event.value("line", "").find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Two copies of the game started together on a save that does not exist yet: one has the save,
// the other is refused it, says so, plays on from memory and writes nothing; the save is a sound
// store with the first run's values once both have ended.
TEST(SharedSaveTest, OfTwoCopiesOnOneSaveTheSecondIsRefused) {
    TempDir dir;
    const std::string save = dir.File("prefs.db");
    std::array<pid_t, 2> pids{};
    std::array<std::string, 2> traces;
    std::array<std::string, 2> outputs;
    for (std::size_t i = 0; i < pids.size(); ++i) {
        traces[i] = dir.File("trace" + std::to_string(i) + ".jsonl");
        outputs[i] = dir.File("output" + std::to_string(i) + ".txt");
    }
    for (std::size_t i = 0; i < pids.size(); ++i) {
        pids[i] = StartHedgerow({"--headless", "--level", "1", "--seed", "1", "--seconds", "86400",
                                 "--trace", traces[i], "--prefs", save},
                                outputs[i]);
        ASSERT_GT(pids[i], 0);
    }
    // Both are well into their battles, so both had the save open (or were refused it) together.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Gives up after 60 s instead of hanging; the line counts are checked again below, so a slow
    // start fails there.
    while ((CountLines(traces[0]) < 200 || CountLines(traces[1]) < 200) &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The runs are set to last 86400 s, so the signal is what ends them, and they must still exit
    // with 0.
    for (const pid_t pid : pids) {
        kill(pid, SIGTERM);
    }
    int refused = 0;
    for (std::size_t i = 0; i < pids.size(); ++i) {
        int status = 0;
        waitpid(pids[i], &status, 0);
        const std::string output = ReadWholeFile(outputs[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        EXPECT_GE(CountLines(traces[i]), 200u) << output;
        EXPECT_EQ(output.find("Preferences file " + save + " could"), std::string::npos) << output;
        EXPECT_EQ(output.find("Preferences file " + save + " cannot"), std::string::npos) << output;
        // Either copy may get the save first, so refusals are counted rather than expected of a
        // given one.
        if (output.find("Preferences file " + save + " " + kRefusedLine) != std::string::npos) {
            ++refused;
            EXPECT_TRUE(TraceLogs(traces[i], kRefusedLine)) << "the trace does not say it";
        }
    }
    EXPECT_EQ(refused, 1) << ReadWholeFile(outputs[0]) << "\n---\n" << ReadWholeFile(outputs[1]);

    engine::Log log;
    log.SetEcho(false);
    const engine::PrefStore prefs = engine::PrefStore::Open(save, log);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_TRUE(prefs.IsPersistent());
    // The default of -1 differs from each expected value, so a missing key fails too.
    EXPECT_EQ(prefs.GetInt("PlayerGold_", -1), 1000);
    EXPECT_EQ(prefs.GetInt("Unlock_Level", -1), 1);
    EXPECT_EQ(prefs.GetInt("Selected_Level", -1), 0);
}

}  // namespace
