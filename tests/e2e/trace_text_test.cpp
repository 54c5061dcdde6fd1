// Text that reaches the trace from outside the game (a path given on the command line, a message
// of the save's database about a damaged file) need not be UTF-8: the trace replaces what is not
// and the run goes on, instead of ending on the JSON writer's error.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace trace_text_test {

using testing_support::RunHedgerowWithin;
using testing_support::TempDir;

constexpr double kRunLimitSeconds = 60.0;
constexpr const char* kReplacement = "\xEF\xBF\xBD";

struct TextCase {
    const char* name;
    // Sets the case up in dir and gives the run's extra arguments.
    std::function<std::vector<std::string>(const TempDir&)> setUp;
    const char* ev;           // the event that carries the text
    const char* key;          // and its key
    std::string mustContain;  // what that text holds, made valid
};

const TextCase kTextCases[] = {
    {"ScreenshotPath",
     [](const TempDir& dir) {
         return std::vector<std::string>{"--screenshot", dir.File("shot\xff.png")};
     },
     "screenshot", "path", std::string("shot") + kReplacement + ".png"},
    {"DamagedSaveAtAPathThatIsNotUtf8",
     [](const TempDir& dir) {
         const std::string save = dir.File("save\xfe\xc3.db");
         std::ofstream(save, std::ios::binary) << std::string(4096, '\x9b');
         return std::vector<std::string>{"--prefs", save};
     },
     "log", "line", std::string("save") + kReplacement + kReplacement + ".db could not be used"},
};

class TraceTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(TraceTextTest, IsMadeValidAndTheRunGoesOn) {
    const TextCase& c = GetParam();
    TempDir dir;
    std::vector<std::string> args = {
        "--headless",           "--frames", "3", "--prefs", dir.File("p.db"), "--trace",
        dir.File("trace.jsonl")};
    const std::vector<std::string> more = c.setUp(dir);
    args.insert(args.end(), more.begin(), more.end());  // a later --prefs wins
    const auto run = RunHedgerowWithin(kRunLimitSeconds, args);
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Every line is JSON, and the text is there.
    std::ifstream in(dir.File("trace.jsonl"), std::ios::binary);
    bool found = false;
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(event.is_discarded()) << line;
        if (event.value("ev", "") == c.ev) {
            found = found || event.value(c.key, "").find(c.mustContain) != std::string::npos;
        }
    }
    EXPECT_GT(lines, 0);
    EXPECT_TRUE(found) << "no " << c.ev << " event with " << c.mustContain;
}

INSTANTIATE_TEST_SUITE_P(Texts, TraceTextTest, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace trace_text_test
