// How a battle ends, on the real binary and content: a battle lost for good brings the defeat
// panel back, and the victory panel counts up to the gold the save holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "support/RunProgram.h"
#include "support/ScriptedRun.h"
#include "support/TraceFile.h"

namespace {

using nlohmann::json;
using testing_support::BattleStart;
using testing_support::kCountdownFrames;
using testing_support::kFirstRunGold;
using testing_support::kGift;
using testing_support::ReadTrace;
using testing_support::RunHedgerow;
using testing_support::Stored;
using testing_support::Tap;
using testing_support::TempDir;
using testing_support::WriteScript;

void ExpectEveryTapFoundItsTarget(const std::string& trace) {
    for (const json& line : ReadTrace(trace, "log")) {
        EXPECT_EQ(line.at("line").get<std::string>().find("Input script"), std::string::npos)
            << line.dump();
    }
}

// Level 1 with nothing planted: its five monsters walk to the end; the cannon takes three of
// them and two reach the end, each opening the defeat panel, which the player continues every
// time (a press every two seconds; while no panel is up it lands nowhere). Once the last of
// them is gone the battle can no longer be won: the defeat panel comes back after each Continue
// instead of leaving the player on an empty lawn.
TEST(BattleEndTest, ALostBattleWithAnEmptyLawnBringsTheDefeatPanelBack) {
    TempDir dir;
    json actions = BattleStart();
    for (int frame = 1800; frame < 11400; frame += 120) {
        actions.push_back(Tap("Popups/GameDefead/Continue", "frame", frame));
    }
    const std::string script = dir.File("continue.json");
    WriteScript(script, actions);
    const std::string trace = dir.File("trace.jsonl");
    const std::string save = dir.File("prefs.db");
    auto run = RunHedgerow({"--headless", "--level", "1", "--seed", "1", "--prefs", save,
                            "--seconds", "190", "--input", script, "--trace", trace});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectEveryTapFoundItsTarget(trace);
    ASSERT_EQ(ReadTrace(trace, "wave_done").size(), 1u);
    const int64_t waveDone = ReadTrace(trace, "wave_done")[0].at("frame").get<int64_t>();
    EXPECT_TRUE(ReadTrace(trace, "victory_start").empty());

    const auto defeats = ReadTrace(trace, "defeat");
    ASSERT_FALSE(defeats.empty());
    // The lawn is never left empty for long: the panel is back within a press and a second.
    const int64_t end = ReadTrace(trace).back().at("frame").get<int64_t>();
    EXPECT_GE(defeats.back().at("frame").get<int64_t>(), end - 120 - 60);

    const auto lost = ReadTrace(trace, "wave_lost");
    ASSERT_FALSE(lost.empty()) << "the battle was lost for good and said so";
    EXPECT_GT(lost[0].at("frame").get<int64_t>(), waveDone);
    EXPECT_EQ(lost[0].at("left"), 2) << "the two deaths the end trigger took";
    ASSERT_GE(defeats.size(), 3u) << "two monsters at the end, then the lost battle";
    // Every defeat after the first lost one follows a wave_lost by the defeat's second.
    size_t next = 0;
    for (const json& d : defeats) {
        const int64_t frame = d.at("frame").get<int64_t>();
        if (frame < lost[0].at("frame").get<int64_t>()) {
            continue;
        }
        ASSERT_LT(next, lost.size());
        EXPECT_EQ(frame, lost[next].at("frame").get<int64_t>() + 60);
        ++next;
    }
    EXPECT_GE(next, lost.size() - 1) << "the last one may still be waiting as the run ends";
    EXPECT_EQ(Stored(save, "PlayerGold_"), kFirstRunGold) << "a lost battle stores no gold";
}

// Level 1 cut to its first monster, which the cannon kills. The gift is taken during the
// battle (a rewarded ad watched to its close), then the battle is won: the stored gold keeps the
// gift and the battle's gold, and the victory panel's count ends on that same stored total.
TEST(BattleEndTest, TheVictoryPanelCountsUpToTheStoredGoldWithTheInBattleGift) {
    TempDir dir;
    const std::string content = dir.File("content");
    std::filesystem::copy(HEDGEROW_ASSETS_DIR, content, std::filesystem::copy_options::recursive);
    {
        json levels = json::parse(std::ifstream(HEDGEROW_ASSETS_DIR "/tables/DataLevel.json"));
        auto& first = levels["levels"][0]["listSwamp"];
        first = json::array({first[0]});
        std::ofstream(content + "/tables/DataLevel.json") << levels.dump(1);
    }
    json actions = BattleStart();
    actions.push_back(Tap("Canvas/Gift", "t", 26.0));
    actions.push_back(
        Tap("AdRewardedGift/Creative/Close", "frame", 26 * 60 + 2 + kCountdownFrames));
    actions.push_back(Tap("Popups/OKGiftBox/OK", "frame", 26 * 60 + 2 + kCountdownFrames + 40));
    const std::string script = dir.File("gift.json");
    WriteScript(script, actions);
    const std::string trace = dir.File("trace.jsonl");
    const std::string save = dir.File("prefs.db");
    auto run = RunHedgerow({"--headless", "--content", content, "--level", "1", "--ads", "fill=1",
                            "--seed", "1", "--prefs", save, "--seconds", "100", "--input", script,
                            "--trace", trace});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectEveryTapFoundItsTarget(trace);
    ASSERT_EQ(ReadTrace(trace, "ads_reward").size(), 1u);
    const auto victory = ReadTrace(trace, "victory");
    ASSERT_EQ(victory.size(), 1u);
    const int battleGold = victory[0].at("gold").get<int>();
    EXPECT_GT(battleGold, 0) << "the unfired cannons' coins";
    const int stored = Stored(save, "PlayerGold_");
    EXPECT_EQ(stored, kFirstRunGold + kGift + battleGold) << "the gift stays";
    const auto countup = ReadTrace(trace, "countup");
    ASSERT_EQ(countup.size(), 1u);
    EXPECT_EQ(countup[0].at("panel"), "Victory");
    EXPECT_EQ(countup[0].at("total"), stored) << "the panel's total is what the save holds";
}

}  // namespace
