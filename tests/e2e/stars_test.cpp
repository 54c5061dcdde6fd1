// The stars of a won battle, through the real binary: what the save keeps and what the bot's
// summary prints.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "support/RunProgram.h"
#include "support/TraceFile.h"

namespace {

using testing_support::ReadTrace;
using testing_support::RunHedgerow;
using testing_support::TempDir;

TEST(StarsTest, TheBotsWinOfTheFirstLevelIsStoredAndSummed) {
    TempDir dir;
    const std::string trace = dir.File("trace.jsonl");
    const std::string save = dir.File("prefs.db");
    auto run = RunHedgerow({"--headless", "--level", "1", "--autoplay", "--seed", "1", "--prefs",
                            save, "--trace", trace});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // What the battle did, from its own events.
    const bool cannonFired = !ReadTrace(trace, "cannon_shot").empty();
    // A plant that came back is not lost: two deaths and one rebirth leave one lost, two deaths
    // and two rebirths none.
    const bool plantLost =
        ReadTrace(trace, "plant_dead").size() > ReadTrace(trace, "plant_rebirth").size();
    // A fired cannon decides first: it gives 1 star whether or not a plant was lost.
    const int expected = cannonFired ? 1 : (plantLost ? 2 : 3);

    const auto stars = ReadTrace(trace, "stars");
    ASSERT_EQ(stars.size(), 1u) << run.output;
    EXPECT_EQ(stars[0].at("level"), 0);
    EXPECT_EQ(stars[0].at("stars"), expected);
    // The save is new, so this first win is also the best.
    EXPECT_EQ(stars[0].at("best"), expected);
    {
        engine::Log log;
        engine::PrefStore prefs = engine::PrefStore::Open(save, log);
        EXPECT_EQ(prefs.GetInt("Hedgerow_Stars_0", -1), expected);
        // Reading back the default of -1 shows that no value is stored under this key.
        EXPECT_EQ(prefs.GetInt("Hedgerow_Stars_1", -1), -1) << "the next level is not won yet";
    }
    // The trace and the save count levels from 0, the summary from 1: level 0 is printed as level
    // 1.
    const std::string line = "  stars: level 1 " + std::to_string(expected) + " of 3 (best " +
                             std::to_string(expected) + ")\n";
    EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
}

}  // namespace
