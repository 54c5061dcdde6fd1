// The trace of a reference battle, hashed, against the hash kept in tests/data/golden: the same
// build inputs give the same battle in every build (release and sanitizers alike). A change that
// alters the battle on purpose updates the kept hashes with
//
//     HEDGEROW_UPDATE_GOLDEN=1 ctest --test-dir build/release -R GoldenTrace
//
// and says why in its commit message.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

using testing_support::RunHedgerow;
using testing_support::TempDir;

constexpr const char* kUpdateCommand =
    "HEDGEROW_UPDATE_GOLDEN=1 ctest --test-dir build/release -R GoldenTrace";

// FNV-1a, 64 bits, over the trace's lines except those naming files of this run.
uint64_t TraceHash(const std::string& path, size_t& lines) {
    std::ifstream in(path, std::ios::binary);
    uint64_t hash = 0xcbf29ce484222325ULL;
    lines = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("\"ev\":\"screenshot\"") != std::string::npos) {
            continue;
        }
        ++lines;
        line += '\n';
        for (unsigned char c : line) {
            hash = (hash ^ c) * 0x100000001b3ULL;
        }
    }
    return hash;
}

std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

struct GoldenRun {
    const char* name;  // the file in tests/data/golden
    std::vector<std::string> args;
};

class GoldenTraceTest : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoldenTraceTest, MatchesTheKeptHash) {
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
    size_t lines = 0;
    const std::string hash = Hex(TraceHash(dir.File("trace.jsonl"), lines));
    ASSERT_GT(lines, 10u);

    const std::string keptPath = std::string(HEDGEROW_TEST_DATA "/golden/") + golden.name;
    if (const char* update = std::getenv("HEDGEROW_UPDATE_GOLDEN");
        update != nullptr && std::string(update) == "1") {
        std::ofstream(keptPath) << hash << "\n";
        GTEST_SKIP() << "wrote " << keptPath << ": " << hash;
    }
    std::ifstream kept(keptPath);
    std::string expected;
    kept >> expected;
    EXPECT_EQ(hash, expected) << "The trace of this reference run changed (" << lines
                              << " lines). If the change is on purpose, update the kept hash "
                                 "with\n    "
                              << kUpdateCommand << "\nand say why in the commit message.";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GoldenTraceTest,
    ::testing::Values(
        // Level 1 played by the bot for a fixed 20 s: the opening, the first plants and sun.
        GoldenRun{
            "level1_autoplay.hash",
            {"--level", "1", "--seed", "1", "--autoplay", "--seconds", "20", "--lang", "en"}}),
    [](const ::testing::TestParamInfo<GoldenRun>& info) {
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

}  // namespace
