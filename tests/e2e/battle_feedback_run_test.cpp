// The real binary on the first level with a boss: the head-up display announces the boss as it
// joins the wave and drops its health bar at its death; the speed button, unused, never speaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TraceFile.h"

namespace {

using testing_support::ReadTrace;
using testing_support::RunHedgerow;
using testing_support::TempDir;

constexpr int kFirstBossLevel = 5;  // DataLevel.json: the fifth level's wave ends with a boss

int64_t FrameOf(const nlohmann::json& e) {
    return e.at("frame").get<int64_t>();
}

TEST(BattleFeedbackRunTest, TheBossIsAnnouncedAtItsArrivalAndItsBarGoesAtItsDeath) {
    TempDir dir;
    const std::string trace = dir.File("trace.jsonl");
    auto run = RunHedgerow({"--headless", "--autoplay", "--level", std::to_string(kFirstBossLevel),
                            "--seed", "1", "--prefs", dir.File("prefs.db"), "--trace", trace});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto spawned = ReadTrace(trace, "boss_spawn");
    const auto banners = ReadTrace(trace, "boss_banner");
    const auto bars = ReadTrace(trace, "boss_bar");
    const auto gone = ReadTrace(trace, "boss_bar_gone");
    const auto dead = ReadTrace(trace, "boss_dead");
    ASSERT_EQ(spawned.size(), 1u);
    ASSERT_EQ(banners.size(), 1u) << "one boss, one banner";
    ASSERT_EQ(bars.size(), 1u);
    ASSERT_EQ(gone.size(), 1u);
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(banners[0].at("name"), spawned[0].at("name"));
    EXPECT_LE(FrameOf(banners[0]) - FrameOf(spawned[0]), 1) << "at its arrival";
    EXPECT_GE(FrameOf(banners[0]), FrameOf(spawned[0]));
    EXPECT_EQ(FrameOf(bars[0]), FrameOf(banners[0]));
    EXPECT_GE(FrameOf(gone[0]), FrameOf(dead[0]));
    EXPECT_LE(FrameOf(gone[0]) - FrameOf(dead[0]), 1) << "at its death";
    EXPECT_TRUE(ReadTrace(trace, "speed").empty()) << "the speed button was not pressed";
    EXPECT_EQ(ReadTrace(trace, "victory").size(), 1u);
}

}  // namespace
