#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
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

}  // namespace
