#include <gtest/gtest.h>

#include <string>

#include "support/RunProgram.h"
#include "support/TraceFile.h"

namespace {

using testing_support::ReadTrace;
using testing_support::RunHedgerow;
using testing_support::TempDir;

// The bot plays the first levels through the real pointer input, with a fixed seed, and wins.
TEST(AutoplayTest, WinsTheFirstThreeLevels) {
    for (int level : {1, 2, 3}) {
        TempDir dir;
        const std::string trace = dir.File("trace.jsonl");
        auto run = RunHedgerow({"--headless", "--autoplay", "--level", std::to_string(level),
                                "--seed", "1", "--prefs", dir.File("prefs.db"), "--trace", trace,
                                "--screenshot", dir.File("end.png")});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Level " + std::to_string(level) + ": victory"),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("screenshot: " + dir.File("end.png")), std::string::npos);
        EXPECT_EQ(ReadTrace(trace, "victory").size(), 1u) << "level " << level;
        EXPECT_TRUE(ReadTrace(trace, "defeat").empty()) << "level " << level;
        EXPECT_FALSE(ReadTrace(trace, "plant_placed").empty()) << "planted by dragging cards";
        EXPECT_FALSE(ReadTrace(trace, "sun_collected").empty()) << "collected by the pointer";
        int sunMakers = 0;
        for (const auto& placed : ReadTrace(trace, "plant_placed")) {
            sunMakers += placed.at("plant") == 0 ? 1 : 0;
        }
        EXPECT_EQ(sunMakers, 2) << "two sun makers, then defenders";

        // A fresh save is prepared as the home screen would (1000 gold, one level open), so the
        // first battle won opens the second level and adds its gold to the 1000.
        if (level == 1) {
            const auto victory = ReadTrace(trace, "victory");
            ASSERT_EQ(victory.size(), 1u);
            int storedGold = -1;
            int unlocked = -1;
            for (const auto& write : ReadTrace(trace, "prefs_write")) {
                if (write.at("key") == "PlayerGold_") {
                    storedGold = write.at("value").get<int>();
                } else if (write.at("key") == "Unlock_Level") {
                    unlocked = write.at("value").get<int>();
                }
            }
            EXPECT_EQ(storedGold, 1000 + victory[0].at("gold").get<int>());
            EXPECT_EQ(unlocked, 2);
        }
    }
}

}  // namespace
