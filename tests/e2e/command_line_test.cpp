/*
 * Runs the game as a child process and judges it from outside, by its exit code, its printed
 * output, its trace and the save file it leaves. The tests tell three outcomes apart: 0 for a run
 * or check that went well, 1 for content that fails validation, 2 for arguments that are refused.
 * Runs that name a save keep it in a temporary directory, which a test may reopen through the
 * engine's own store once the run has ended. The last test starts the game without waiting for it
 * and stops it with a signal, so it needs the polling helpers above it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "support/RunProgram.h"

namespace {

using testing_support::RunHedgerow;
using testing_support::StartHedgerow;
using testing_support::TempDir;

TEST(CommandLineTest, HelpListsEveryOption) {
    auto run = RunHedgerow({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--validate", "--content", "--prefs", "--headless", "--window", "--fixed-dt", "--seed",
          "--seconds", "--frames", "--scene", "--level", "--input", "--autoplay", "--trace",
          "--screenshot", "--screenshot-at", "--lang"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    }
}

TEST(CommandLineTest, BadArgumentsAreRefused) {
    // One case for each way to be wrong: an unknown option, a malformed value, a missing value, a
    // level below 1 and a language that is not offered.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--window", "big"}, {"--seed"}, {"--level", "0"}, {"--lang", "fr"}}) {
        auto run = RunHedgerow(args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_NE(run.output.find("hedgerow:"), std::string::npos) << run.output;
    }
}

TEST(CommandLineTest, ValidateChecksAllContent) {
    auto good = RunHedgerow({"--validate"});
    EXPECT_EQ(good.exitCode, 0) << good.output;

    // A copy of the shipped content with one broken table.
    TempDir dir;
    // A full copy, not hard links: the stream below truncates the table in place, which through a
    // link would overwrite the shipped file too.
    std::filesystem::copy(HEDGEROW_ASSETS_DIR, dir.path(),
                          std::filesystem::copy_options::recursive);
    {
        // The inner scope closes the stream, so the whole text is on disk before the program reads
        // it.
        std::ofstream table(dir.File("tables/DataLevel.json"));
        table << "{\"levels\": [\n  {\"id\": 1, \"NumberRow\": \"three\"}\n]}\n";
    }
    auto bad = RunHedgerow({"--validate", "--content", dir.path()});
    EXPECT_EQ(bad.exitCode, 1);
    // The position is line and column counted from 1: on the table's second line, column 26 is the
    // opening quote of "three".
    EXPECT_NE(bad.output.find("tables/DataLevel.json:2:26: levels[0].NumberRow: expected an "
                              "integer, found a string"),
              std::string::npos)
        << bad.output;

    // Playing refuses bad content before anything runs.
    auto play = RunHedgerow(
        {"--headless", "--content", dir.path(), "--frames", "1", "--prefs", dir.File("prefs.db")});
    EXPECT_EQ(play.exitCode, 1);
    EXPECT_NE(play.output.find("tables/DataLevel.json:2:26"), std::string::npos) << play.output;
}

// A battle started straight from the command line finds the store as the home screen leaves it:
// --lang picks the texts, over the device's language, and the first-run values are written once,
// never over stored ones.
TEST(CommandLineTest, BattlePreparesTheSaveInTheChosenLanguage) {
    TempDir dir;
    const std::string save = dir.File("prefs.db");
    struct Case {
        const char* lang;
        const char* levelText;
        int gold;  // first-run gold, then what the player had when the second battle starts
    };
    // Both passes share one save. The first finds no gold and must get 1000; it then stores 1234,
    // which the second must still find. The device's language stays Vietnamese throughout, so
    // "Level " in the second pass can only come from --lang.
    for (const Case& c : {Case{"vi", "Màn ", 1000}, Case{"en", "Level ", 1234}}) {
        auto run = RunHedgerow(
            {"--headless", "--level", "1", "--frames", "1", "--lang", c.lang, "--prefs", save},
            {{"LANG", "vi_VN.UTF-8"}});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        engine::Log log;
        engine::PrefStore prefs = engine::PrefStore::Open(save, log);
        EXPECT_EQ(prefs.GetString("Level Text", ""), c.levelText) << c.lang;
        EXPECT_EQ(prefs.GetInt("PlayerGold_", 0), c.gold) << c.lang;
        prefs.SetInt("PlayerGold_", 1234);
    }
}

// Values the game cannot play are refused before anything runs, each with a line that names the
// option. Every run also asks for a single frame, so a value that is taken ends at once.
TEST(CommandLineTest, ValuesOutsideWhatTheGameCanPlayAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Several values sit just past a limit that the next test accepts: 86401 against 86400,
    // 0.00009 against 0.0001, 8193 against 8192. The words inf and nan need their own cases
    // because standard number parsing accepts them, and nan compares false with both ends of a
    // range.
    const Case cases[] = {
        {{"--seconds", "inf"}, "--seconds takes"},
        {{"--seconds", "nan"}, "--seconds takes"},
        {{"--seconds", "1e300"}, "--seconds takes"},
        {{"--seconds", "86401"}, "--seconds takes"},
        {{"--seconds", "-1"}, "--seconds takes"},
        {{"--fixed-dt", "0"}, "--fixed-dt takes"},
        {{"--fixed-dt", "0.00009"}, "--fixed-dt takes"},
        {{"--fixed-dt", "inf"}, "--fixed-dt takes"},
        {{"--fixed-dt", "nan"}, "--fixed-dt takes"},
        {{"--fixed-dt", "2"}, "--fixed-dt takes"},
        {{"--window", "100000x100000"}, "--window takes"},
        {{"--window", "8193x720"}, "--window takes"},
        {{"--window", "1280x8193"}, "--window takes"},
        {{"--window", "1280x-720"}, "--window takes"},
        {{"--screenshot-at", "inf", "shot.png"}, "--screenshot-at takes"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "1", "--prefs",
                                         dir.File("prefs.db")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = RunHedgerow(args);
        EXPECT_EQ(run.exitCode, 2) << c.args[0] << " " << c.args[1] << ": " << run.output;
        EXPECT_NE(run.output.find(std::string("hedgerow: ") + c.says), std::string::npos)
            << c.args[0] << " " << c.args[1] << ": " << run.output;
    }
    // All the cases share one directory, so this single check covers every run above.
    EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.db"))) << "a refused run wrote the save";
}

TEST(CommandLineTest, ValuesAtTheLimitsArePlayed) {
    for (std::vector<std::string> args :
         std::vector<std::vector<std::string>>{{"--seconds", "86400"},
                                               {"--fixed-dt", "0.0001"},
                                               {"--fixed-dt", "1"},
                                               {"--window", "64x64"},
                                               {"--window", "8192x64"}}) {
        // A new directory for each case, so no run starts from a save that an earlier one left.
        TempDir dir;
        args.insert(args.end(), {"--headless", "--frames", "1", "--prefs", dir.File("prefs.db")});
        const auto run = RunHedgerow(args);
        EXPECT_EQ(run.exitCode, 0) << args[0] << " " << args[1] << ": " << run.output;
    }
}

// Counts the levels in the shipped table, so the limit tested follows the content when levels are
// added. A missing file or key throws, which fails the calling test.
int ShippedLevelCount() {
    std::ifstream in(std::string(HEDGEROW_ASSETS_DIR) + "/tables/DataLevel.json");
    return static_cast<int>(nlohmann::json::parse(in).at("levels").size());
}

// A level beyond the table would be stored as the level to play and leave the next plain start
// in a battle with no wave.
TEST(CommandLineTest, ALevelBeyondTheTableIsRefusedAndNotStored) {
    const int levels = ShippedLevelCount();
    ASSERT_GT(levels, 0);
    for (const int level : {levels + 1, levels + 1000}) {
        TempDir dir;
        const std::string save = dir.File("prefs.db");
        const auto run = RunHedgerow(
            {"--headless", "--level", std::to_string(level), "--frames", "1", "--prefs", save});
        EXPECT_EQ(run.exitCode, 2) << level << ": " << run.output;
        EXPECT_NE(run.output.find("hedgerow: --level " + std::to_string(level) +
                                  " is beyond the last level (the game has " +
                                  std::to_string(levels) + ")"),
                  std::string::npos)
            << run.output;
        // A refused run may leave no store at all, which is fine; if there is one, it must not
        // hold the level.
        if (std::filesystem::exists(save)) {
            engine::Log log;
            EXPECT_FALSE(engine::PrefStore::Open(save, log).HasKey("Selected_Level")) << level;
        }
    }
    TempDir dir;
    const std::string save = dir.File("prefs.db");
    const auto last = RunHedgerow(
        {"--headless", "--level", std::to_string(levels), "--frames", "1", "--prefs", save});
    EXPECT_EQ(last.exitCode, 0) << last.output;
    engine::Log log;
    // The option counts levels from 1 and the store from 0, so a last level of 12 is stored as 11.
    // The default of -1 can't be mistaken for a stored level.
    EXPECT_EQ(engine::PrefStore::Open(save, log).GetInt("Selected_Level", -1), levels - 1);
}

// Gives 0 while the file does not exist yet, so it can be polled from the moment the child starts.
std::size_t CountTraceLines(const std::string& path) {
    std::ifstream in(path);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
    }
    return lines;
}

// Waits up to `limit` for the child to end; true with its status when it did.
bool WaitForHedgerow(pid_t pid, int& status, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        // With WNOHANG the call returns 0 at once while the child still runs, so the loop can
        // watch the deadline.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // SIGKILL can't be caught, so the blocking wait after it ends and reaps the child; a failed
    // test leaves no process behind.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

// A headless run stopped from outside ends as a closed window does: the frame loop stops, the
// trace is flushed whole and the store is closed (its write-ahead log folded into the file).
TEST(CommandLineTest, AnInterruptedHeadlessRunEndsCleanly) {
    for (const int signal : {SIGINT, SIGTERM}) {
        TempDir dir;
        const std::string trace = dir.File("trace.jsonl");
        const std::string save = dir.File("prefs.db");
        // A day of play keeps the run from ending by itself before the signal arrives.
        const pid_t pid = StartHedgerow({"--headless", "--level", "1", "--seed", "1", "--seconds",
                                         "86400", "--trace", trace, "--prefs", save},
                                        dir.File("output.txt"));
        // Must stop the test here: kill with 0 or -1 would signal a whole group of processes, the
        // test's own included.
        ASSERT_GT(pid, 0);
        // The run is well under way once the battle's start has been traced.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // On a timeout the loop just falls through, so the child is still signalled and reaped;
        // the line count checked below then reports the short trace.
        while (CountTraceLines(trace) < 200 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(kill(pid, signal), 0);
        int status = 0;
        ASSERT_TRUE(WaitForHedgerow(pid, status, std::chrono::seconds(30))) << "did not stop";
        const std::string name = signal == SIGINT ? "SIGINT" : "SIGTERM";
        // False when the signal's default action killed the process; the program has to catch the
        // signal and exit by itself.
        ASSERT_TRUE(WIFEXITED(status)) << name << " ended the run without its clean-up";
        EXPECT_EQ(WEXITSTATUS(status), 0) << name;

        std::ifstream in(trace);
        std::size_t lines = 0;
        bool stopTraced = false;
        for (std::string line; std::getline(in, line); ++lines) {
            // The last argument turns exceptions off, so a half-written line comes back as a
            // discarded value and is reported with its number.
            const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(event.is_discarded()) << "line " << lines << " is cut: " << line;
            stopTraced = stopTraced || (event.value("ev", "") == "log" &&
                                        event.value("line", "") == "Stopping on " + name);
        }
        EXPECT_GE(lines, 200u);
        EXPECT_TRUE(stopTraced) << name << ": the trace does not end with the stop";

        // Checked before the store is opened below, because opening it could itself create or fold
        // the log.
        EXPECT_FALSE(std::filesystem::exists(save + "-wal"))
            << name << ": the store was not closed";
        engine::Log log;
        log.SetEcho(false);
        engine::PrefStore prefs = engine::PrefStore::Open(save, log);
        // The log was handed to the store on opening, so an empty one means it had nothing to
        // report about the file.
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(prefs.GetInt("Selected_Level", -1), 0);
    }
}

}  // namespace
