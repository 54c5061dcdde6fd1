// The game's ads on the real binary and content: rewarded gifts at home and in the battle, the
// exit scene's interstitial, and every flow with no ad to show.
#include <gtest/gtest.h>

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

// Picks the ad events of one kind, such as "show", "reward" or "close", keeping trace order so
// that tests can index them.
std::vector<json> AdEvents(const std::string& trace, const std::string& event) {
    std::vector<json> out;
    for (const json& e : ReadTrace(trace, "ad")) {
        if (e.at("event") == event) {
            out.push_back(e);
        }
    }
    return out;
}

std::vector<std::string> Scenes(const std::string& trace) {
    std::vector<std::string> names;
    for (const auto& e : ReadTrace(trace, "scene")) {
        names.push_back(e.at("name").get<std::string>());
    }
    return names;
}

// From the loading screen: the home gift twice (each rewarded ad watched to its close button and
// its popup confirmed), then the exit dialog into the exit scene, whose interstitial is closed.
json HomeGiftsThenExit() {
    json actions = json::array();
    // The taps fall at frames 60, 390 and 430 for the first gift, 490, 820 and 860 for the second,
    // then 920 and 960 for the exit. A longer countdown shifts everything after it through
    // kCountdownFrames.
    int frame = 60;
    for (int gift = 0; gift < 2; ++gift) {
        actions.push_back(Tap("Canvas/Gift", "frame", frame, gift == 0 ? "Menu" : nullptr));
        frame += kCountdownFrames;
        actions.push_back(Tap("AdRewardedGift/Creative/Close", "frame", frame));
        frame += 40;
        actions.push_back(Tap("Popups/OKGiftBox/OK", "frame", frame));
        frame += 60;
    }
    actions.push_back(Tap("Canvas/ExitButton", "frame", frame));
    actions.push_back(Tap("Popups/Quit/Yes", "frame", frame + 40));
    actions.push_back(Tap("AdInterstitialMeadow/Creative/Close", "frame", 90, "Finish"));
    return actions;
}

TEST(AdsTest, TwoRewardedAdsAtHomeAddTwoHundredGoldAndTheExitSceneShowsAnInterstitial) {
    TempDir dir;
    const std::string script = dir.File("gifts.json");
    WriteScript(script, HomeGiftsThenExit());
    const std::string trace = dir.File("trace.jsonl");
    const std::string save = dir.File("prefs.db");
    const std::string rewarded = dir.File("rewarded.png");
    auto run = RunHedgerow({"--headless", "--ads", "fill=1", "--seed", "1", "--prefs", save,
                            "--seconds", "60", "--input", script, "--trace", trace,
                            "--screenshot-at", "10.5", rewarded});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // A tap that misses its target shows up in the log as an "Input script" line; checking this
    // first points at the script and not at the ad counts that would fail with it.
    for (const json& line : ReadTrace(trace, "log")) {
        EXPECT_EQ(line.at("line").get<std::string>().find("Input script"), std::string::npos)
            << "every tap found its target: " << line.dump();
    }
    EXPECT_EQ(Scenes(trace), (std::vector<std::string>{"Loading", "Menu", "Finish"}));
    const auto shown = AdEvents(trace, "show");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].at("format"), "rewarded");
    EXPECT_EQ(shown[1].at("format"), "rewarded");
    EXPECT_EQ(shown[2].at("format"), "interstitial");
    // The interstitial is closed like the others but grants nothing: three closes, two rewards.
    EXPECT_EQ(AdEvents(trace, "reward").size(), 2u);
    EXPECT_EQ(AdEvents(trace, "close").size(), 3u);
    const auto gifts = ReadTrace(trace, "ads_reward");
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0].at("target"), "Home");
    EXPECT_EQ(gifts[0].at("function"), "IncreateRuby");
    EXPECT_EQ(Stored(save, "PlayerGold_"), kFirstRunGold + 2 * kGift) << "read back from the save";
    std::vector<int> goldWrites;
    for (const json& w : ReadTrace(trace, "prefs_write")) {
        if (w.at("key") == "PlayerGold_") {
            goldWrites.push_back(w.at("value").get<int>());
        }
    }
    ASSERT_GE(goldWrites.size(), 2u);
    // The last two writes have to be one gift apart, 1100 and then 1200, which rules out a single
    // write of 200 more.
    EXPECT_EQ(goldWrites[goldWrites.size() - 2] + kGift, goldWrites.back()) << "100 a gift";
    // The exit scene quits by itself once its interstitial is closed.
    const auto closes = AdEvents(trace, "close");
    EXPECT_EQ(closes.back().at("format"), "interstitial");
    EXPECT_GE(ReadTrace(trace).back().at("frame").get<int64_t>(),
              closes.back().at("frame").get<int64_t>());
    EXPECT_TRUE(std::filesystem::exists(rewarded));
}

// The frame of the first wave start at 1/60 s with no pause before it, and a little more.
constexpr int kWaveFrame = 26 * 60;

TEST(AdsTest, TheBattleGiftShowsTheRewardedAdAndAddsOneHundredGold) {
    TempDir dir;
    json actions = BattleStart();
    actions.push_back(Tap("Canvas/Gift", "t", 26.0));
    actions.push_back(
        Tap("AdRewardedGift/Creative/Close", "frame", 26 * 60 + 2 + kCountdownFrames));
    const std::string script = dir.File("gift.json");
    WriteScript(script, actions);
    const std::string trace = dir.File("trace.jsonl");
    const std::string save = dir.File("prefs.db");
    auto run =
        RunHedgerow({"--headless", "--ads", "fill=1", "--level", "1", "--seed", "1", "--prefs",
                     save, "--seconds", "40", "--input", script, "--trace", trace});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto gifts = ReadTrace(trace, "ads_reward");
    ASSERT_EQ(gifts.size(), 1u) << run.output;
    EXPECT_EQ(gifts[0].at("target"), "Battle");
    EXPECT_EQ(Stored(save, "PlayerGold_"), kFirstRunGold + kGift);
    bool popup = false;
    for (const json& p : ReadTrace(trace, "panel")) {
        popup = popup || (p.at("name") == "OKGiftBox" && p.at("shown") == true);
    }
    EXPECT_TRUE(popup) << "the gift popup opens";
}

std::vector<std::string> LogLines(const std::string& trace, const std::string& text) {
    std::vector<std::string> lines;
    for (const json& e : ReadTrace(trace, "log")) {
        const std::string line = e.at("line").get<std::string>();
        if (line.find(text) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Loads slower than the player: the home gift pressed with nothing loaded asks for a rewarded
// ad, and pressed again once the first has loaded shows it. The ad stays on screen until the
// player closes it, and its close pays the gift.
TEST(AdsTest, ARewardedAdShownWhileAnotherLoadIsAskedForStaysAndPaysOnItsClose) {
    TempDir dir;
    json actions = json::array();
    actions.push_back(Tap("Canvas/Gift", "frame", 30, "Menu"));  // nothing loaded yet
    actions.push_back(Tap("Canvas/Gift", "frame", 132));         // the first load landed at 2 s
    actions.push_back(Tap("AdRewardedGift/Creative/Close", "frame", 132 + kCountdownFrames));
    actions.push_back(Tap("Popups/OKGiftBox/OK", "frame", 132 + kCountdownFrames + 40));
    const std::string script = dir.File("slow.json");
    WriteScript(script, actions);
    const std::string trace = dir.File("trace.jsonl");
    const std::string save = dir.File("prefs.db");
    auto run =
        RunHedgerow({"--headless", "--scene", "Menu", "--ads", "fill=1,latency=2", "--seed", "1",
                     "--prefs", save, "--seconds", "12", "--input", script, "--trace", trace});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(LogLines(trace, "Input script").empty()) << "every tap found its target";
    EXPECT_EQ(AdEvents(trace, "show").size(), 1u);
    EXPECT_EQ(AdEvents(trace, "close").size(), 1u);
    EXPECT_EQ(LogLines(trace, "Rewarded ad closed.").size(), 1u);
    EXPECT_EQ(ReadTrace(trace, "ads_reward").size(), 1u);
    EXPECT_EQ(Stored(save, "PlayerGold_"), kFirstRunGold + kGift);
}

// The same over the pause panel: paused once more while the next interstitial loads, the
// battle shows that one at the third pause and it stays until it is closed.
TEST(AdsTest, AnInterstitialOverThePausePanelStaysUntilItIsClosed) {
    TempDir dir;
    json actions = BattleStart();
    const auto pauseAt = [&](int frame, const char* close, int closeFrame, int continueFrame) {
        actions.push_back(Tap("Canvas/Pause", "frame", frame));
        if (close != nullptr) {
            actions.push_back(Tap(close, "frame", closeFrame));
        }
        actions.push_back(Tap("Popups/GamePause/Continue", "frame", continueFrame));
    };
    pauseAt(kWaveFrame, "AdInterstitialMeadow/Creative/Close", kWaveFrame + 20, kWaveFrame + 40);
    pauseAt(kWaveFrame + 60, nullptr, 0, kWaveFrame + 80);  // the next one still loads
    pauseAt(kWaveFrame + 150, "AdInterstitialNight/Creative/Close", kWaveFrame + 240,
            kWaveFrame + 270);
    const std::string script = dir.File("pauses.json");
    WriteScript(script, actions);
    const std::string trace = dir.File("trace.jsonl");
    auto run = RunHedgerow({"--headless", "--level", "1", "--ads", "fill=1,latency=2", "--seed",
                            "1", "--prefs", dir.File("prefs.db"), "--seconds", "35", "--input",
                            script, "--trace", trace});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(LogLines(trace, "Input script").empty()) << "every tap found its target";
    std::vector<std::string> shown;
    for (const json& e : AdEvents(trace, "show")) {
        shown.push_back(e.at("creative").get<std::string>());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"templates/ads/InterstitialMeadow.json",
                                               "templates/ads/InterstitialNight.json"}));
    EXPECT_EQ(AdEvents(trace, "close").size(), 2u);
    EXPECT_EQ(LogLines(trace, "Interstitial ad closed.").size(), 2u);
    const auto scales = ReadTrace(trace, "time_scale");
    ASSERT_FALSE(scales.empty());
    EXPECT_EQ(scales.back().at("value"), 1.0) << "the battle goes on after the last Continue";
}

// With no fill, ten pauses add no retry chains: the interstitial is asked for at the pace of the
// one chain that the start began, one load every half second of the shipped latency.
TEST(AdsTest, WithNoFillPausesDoNotPileUpInterstitialLoads) {
    TempDir dir;
    json actions = BattleStart();
    constexpr int kPauses = 10;
    for (int pause = 0; pause < kPauses; ++pause) {
        actions.push_back(Tap("Canvas/Pause", "frame", kWaveFrame + 60 * pause));
        actions.push_back(Tap("Popups/GamePause/Continue", "frame", kWaveFrame + 60 * pause + 30));
    }
    const std::string script = dir.File("pauses.json");
    WriteScript(script, actions);
    const std::string trace = dir.File("trace.jsonl");
    auto run =
        RunHedgerow({"--headless", "--level", "1", "--ads", "fill=0", "--seed", "1", "--prefs",
                     dir.File("prefs.db"), "--seconds", "52", "--input", script, "--trace", trace});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(LogLines(trace, "Input script").empty()) << "every tap found its target";
    EXPECT_EQ(ReadTrace(trace, "time_scale").size(), 2u * kPauses);
    // Ten seconds after the last pause, from frame 2400 to 3000 (the scene began at frame 1).
    int loads = 0;
    for (const json& e : AdEvents(trace, "load")) {
        const auto frame = e.at("frame").get<int64_t>();
        if (e.at("detail").get<std::string>().starts_with("interstitial") && frame >= 2400 &&
            frame < 3000) {
            ++loads;
        }
    }
    EXPECT_GE(loads, 18);
    EXPECT_LE(loads, 20);
}

// No ad ever fills: the gifts grant nothing, and the exit scene quits on time.
TEST(AdsTest, WithNoFillEveryFlowStillEndsCleanly) {
    TempDir dir;
    json actions = json::array();
    actions.push_back(Tap("Canvas/Gift", "t", 1.0, "Menu"));
    actions.push_back(Tap("Canvas/Gift", "t", 2.0));
    actions.push_back(Tap("Canvas/ExitButton", "t", 3.0));
    actions.push_back(Tap("Popups/Quit/Yes", "t", 3.5));
    const std::string script = dir.File("nofill.json");
    WriteScript(script, actions);
    const std::string trace = dir.File("trace.jsonl");
    const std::string save = dir.File("prefs.db");
    auto run = RunHedgerow({"--headless", "--ads", "fill=0", "--seed", "1", "--prefs", save,
                            "--seconds", "60", "--input", script, "--trace", trace});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Scenes(trace), (std::vector<std::string>{"Loading", "Menu", "Finish"}));
    EXPECT_TRUE(AdEvents(trace, "show").empty());
    EXPECT_TRUE(ReadTrace(trace, "ads_reward").empty());
    EXPECT_EQ(Stored(save, "PlayerGold_"), kFirstRunGold) << "no ad, no gift";
    EXPECT_NE(run.output.find("Interstitial ad failed to load with error: No fill."),
              std::string::npos);
    // The run may last 60 s, so a trace ending before 20 s shows that the game quit by itself and
    // was not stopped by the time limit.
    const json last = ReadTrace(trace).back();
    EXPECT_LT(last.at("t").get<double>(), 20.0) << "quit 2 s into the exit scene";
}

}  // namespace
