#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/RunProgram.h"

namespace {

using testing_support::RunHedgerow;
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
    std::filesystem::copy(HEDGEROW_ASSETS_DIR, dir.path(),
                          std::filesystem::copy_options::recursive);
    {
        std::ofstream table(dir.File("tables/DataLevel.json"));
        table << "{\"levels\": [\n  {\"id\": 1, \"NumberRow\": \"three\"}\n]}\n";
    }
    auto bad = RunHedgerow({"--validate", "--content", dir.path()});
    EXPECT_EQ(bad.exitCode, 1);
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

}  // namespace
