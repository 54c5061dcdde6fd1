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
#include "support/TraceFile.h"

namespace {

using nlohmann::json;
using testing_support::ReadTrace;
using testing_support::RunHedgerow;
using testing_support::TempDir;

constexpr int kFirstRunGold = 1000;
constexpr int kGift = 100;
// Frames of the reward countdown (5 s) and a little more, at 1/60 s.
constexpr int kCountdownFrames = 330;

json Tap(const std::string& target, const char* when, json at, const char* scene = nullptr) {
    json action = {{when, at}, {"tap", {{"target", target}}}};
    if (scene != nullptr) {
        action["scene"] = scene;
    }
    return action;
}

// The pre-battle table's first five plants and its play button: the wave starts about 24.5 s
// into the scene. Nothing is planted afterwards.
json BattleStart() {
    json actions = json::array();
    for (int id = 0; id < 5; ++id) {
        actions.push_back(Tap("Canvas/Table/Board/Plants/PlantCard" + std::to_string(id), "t",
                              1.0 + 0.25 * id, id == 0 ? "Game" : nullptr));
    }
    actions.push_back(Tap("Canvas/Table/Board/PlayButton", "t", 2.5));
    return actions;
}

void WriteScript(const std::string& path, const json& actions) {
    std::ofstream(path) << json{{"pointer", "touch"}, {"actions", actions}}.dump(1);
}

int Stored(const std::string& save, const std::string& key) {
    engine::Log log;
    engine::PrefStore prefs = engine::PrefStore::Open(save, log);
    return prefs.GetInt(key, -999);
}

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
