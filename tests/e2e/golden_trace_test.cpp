// The trace of a reference battle against the trace kept in tests/data/golden: the same build
// inputs give the same battle in every build (release and sanitizers alike). On a difference the
// test names the first line that differs, kept and new. A change that alters the battle on
// purpose rewrites the kept traces with
//
//     HEDGEROW_UPDATE_GOLDEN=1 ctest --test-dir build/release -R GoldenTrace
//
// and says why in its commit message.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

using testing_support::RunHedgerow;
using testing_support::TempDir;

constexpr const char* kUpdateCommand =
    "HEDGEROW_UPDATE_GOLDEN=1 ctest --test-dir build/release -R GoldenTrace";

// The trace's lines except those naming files of this run.
std::vector<std::string> TraceLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("\"ev\":\"screenshot\"") == std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Where two traces first part, told for a reader: the line number (from 1) and both lines; none
// when they are the same.
std::optional<std::string> FirstDifference(const std::vector<std::string>& kept,
                                           const std::vector<std::string>& now) {
    const auto lineOr = [](const std::vector<std::string>& lines, size_t i) {
        return i < lines.size() ? lines[i] : std::string("(the trace ends here)");
    };
    for (size_t i = 0; i < kept.size() || i < now.size(); ++i) {
        if (i >= kept.size() || i >= now.size() || kept[i] != now[i]) {
            std::ostringstream text;
            text << "first difference at line " << i + 1 << " (" << kept.size() << " lines kept, "
                 << now.size() << " now)\n  kept: " << lineOr(kept, i)
                 << "\n  now:  " << lineOr(now, i);
            return text.str();
        }
    }
    return std::nullopt;
}

struct DifferenceCase {
    const char* name;
    std::vector<std::string> kept;
    std::vector<std::string> now;
    const char* expected;  // "" for no difference
};

TEST(GoldenTraceDifference, NamesTheFirstLineThatDiffers) {
    const DifferenceCase cases[] = {
        {"the same", {"a", "b"}, {"a", "b"}, ""},
        {"both empty", {}, {}, ""},
        {"a changed line",
         {"a", "b", "c"},
         {"a", "B", "c"},
         "first difference at line 2 (3 lines kept, 3 now)\n  kept: b\n  now:  B"},
        {"a line more now",
         {"a"},
         {"a", "b"},
         "first difference at line 2 (1 lines kept, 2 now)\n  kept: (the trace ends here)\n"
         "  now:  b"},
        {"a line fewer now",
         {"a", "b"},
         {"a"},
         "first difference at line 2 (2 lines kept, 1 now)\n  kept: b\n"
         "  now:  (the trace ends here)"},
    };
    for (const DifferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> found = FirstDifference(c.kept, c.now);
        EXPECT_EQ(found.value_or(""), c.expected);
    }
}

struct GoldenRun {
    const char* name;  // the file in tests/data/golden
    std::vector<std::string> args;
};

class GoldenTraceTest : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoldenTraceTest, MatchesTheKeptTrace) {
    const GoldenRun& golden = GetParam();
    const TempDir dir;
    std::vector<std::string> args = golden.args;
    for (const std::string& more :
         {std::string("--headless"), std::string("--trace"), dir.File("trace.jsonl"),
          std::string("--prefs"), dir.File("prefs.db"), std::string("--screenshot"),
          dir.File("last.png")}) {
        args.push_back(more);
    }
    const auto run = RunHedgerow(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> now = TraceLines(dir.File("trace.jsonl"));
    ASSERT_GT(now.size(), 10u);

    const std::string keptPath = std::string(HEDGEROW_TEST_DATA "/golden/") + golden.name;
    if (const char* update = std::getenv("HEDGEROW_UPDATE_GOLDEN");
        update != nullptr && std::string(update) == "1") {
        std::ofstream out(keptPath, std::ios::binary);
        for (const std::string& line : now) {
            out << line << '\n';
        }
        GTEST_SKIP() << "wrote " << keptPath << ": " << now.size() << " lines";
    }
    std::ifstream keptFile(keptPath);
    ASSERT_TRUE(keptFile) << "no kept trace at " << keptPath << "; write it with\n    "
                          << kUpdateCommand;
    const std::vector<std::string> kept = TraceLines(keptPath);
    if (const std::optional<std::string> difference = FirstDifference(kept, now)) {
        ADD_FAILURE() << "The trace of this reference run changed: " << *difference
                      << "\nIf the change is on purpose, rewrite the kept trace with\n    "
                      << kUpdateCommand << "\nand say why in the commit message.";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GoldenTraceTest,
    ::testing::Values(
        // Level 1 played by the bot for a fixed 20 s: the opening, the first plants and sun.
        GoldenRun{
            "level1_autoplay.jsonl",
            {"--level", "1", "--seed", "1", "--autoplay", "--seconds", "20", "--lang", "en"}}),
    [](const ::testing::TestParamInfo<GoldenRun>& info) {
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

}  // namespace
