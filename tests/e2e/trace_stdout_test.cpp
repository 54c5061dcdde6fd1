// `--trace -` puts on standard output exactly the lines `--trace FILE` writes, whole and in order,
// with what else the run prints to standard output (the autoplay summary) after them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempDir;

// The binary's standard output alone: the log's lines on standard error are left out.
ProgramResult RunHedgerowStdout(const std::vector<std::string>& args) {
    std::vector<std::string> shellArgs = {"-c", "exec \"$0\" \"$@\" 2>/dev/null", HEDGEROW_BINARY};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    return RunProgram("/bin/sh", shellArgs, {{"HEDGEROW_ADS", "fill=0"}});
}

struct StdoutRun {
    const char* name;
    std::vector<std::string> args;
};

class TraceStdoutTest : public ::testing::TestWithParam<StdoutRun> {};

TEST_P(TraceStdoutTest, StandardOutputCarriesTheFilesLines) {
    const TempDir dir;
    // Both runs start from no save, the same screenshot path, the same everything but the trace.
    auto run = [&](const std::string& trace) {
        std::filesystem::remove(dir.File("prefs.db"));
        std::vector<std::string> args = GetParam().args;
        for (const std::string& more :
             {std::string("--headless"), std::string("--seed"), std::string("1"),
              std::string("--lang"), std::string("en"), std::string("--prefs"),
              dir.File("prefs.db"), std::string("--screenshot"), dir.File("last.png"),
              std::string("--trace"), trace}) {
            args.push_back(more);
        }
        return RunHedgerowStdout(args);
    };
    const ProgramResult toFile = run(dir.File("trace.jsonl"));
    ASSERT_EQ(toFile.exitCode, 0) << toFile.output;
    const std::string fileLines = testing_support::ReadWholeFile(dir.File("trace.jsonl"));
    ASSERT_NE(fileLines.find("\"ev\":\"scene\""), std::string::npos) << fileLines;

    const ProgramResult toStdout = run("-");
    ASSERT_EQ(toStdout.exitCode, 0) << toStdout.output;
    EXPECT_FALSE(std::filesystem::exists("-")) << "no file named - is written";
    // What the file run printed (the summary, if any) comes after the trace's lines.
    EXPECT_EQ(toStdout.output, fileLines + toFile.output);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TraceStdoutTest,
    ::testing::Values(
        // A battle's first seconds with nobody playing.
        StdoutRun{"battle", {"--level", "1", "--seconds", "6"}},
        // The bot playing, whose summary follows the last frame on standard output.
        StdoutRun{"autoplay", {"--level", "1", "--autoplay", "--seconds", "12"}}),
    [](const ::testing::TestParamInfo<StdoutRun>& info) { return std::string(info.param.name); });

}  // namespace
