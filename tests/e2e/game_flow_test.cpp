// The whole game from the loading screen, played through the real binary: taps, the bot, the
// store it leaves behind.
#include <gtest/gtest.h>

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

using testing_support::ReadTrace;
using testing_support::RunHedgerow;
using testing_support::TempDir;

std::vector<std::string> Scenes(const std::string& trace) {
    std::vector<std::string> names;
    for (const auto& e : ReadTrace(trace, "scene")) {
        names.push_back(e.at("name").get<std::string>());
    }
    return names;
}

void WriteScript(const std::string& path, const nlohmann::json& actions) {
    std::ofstream(path) << nlohmann::json{{"pointer", "touch"}, {"actions", actions}}.dump(1);
}

nlohmann::json Tap(const std::string& target, double t, const char* scene = nullptr) {
    nlohmann::json action = {{"t", t}, {"tap", {{"target", target}}}};
    if (scene != nullptr) {
        action["scene"] = scene;
    }
    return action;
}

int Stored(const std::string& save, const std::string& key) {
    engine::Log log;
    engine::PrefStore prefs = engine::PrefStore::Open(save, log);
    return prefs.GetInt(key, -999);
}

// The bot from a fresh save: home (a purchase with the first-run gold), level select, the first
// level, its victory panel and "Next", which opens the second level.
TEST(GameFlowTest, AutoplayFromTheLoadingScreenThroughTheWholeGame) {
    TempDir dir;
    const std::string trace = dir.File("trace.jsonl");
    const std::string save = dir.File("prefs.db");
    auto run = RunHedgerow({"--headless", "--autoplay", "--seed", "1", "--prefs", save, "--trace",
                            trace, "--screenshot", dir.File("end.png")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Level 1: victory"), std::string::npos) << run.output;
    EXPECT_EQ(Scenes(trace),
              (std::vector<std::string>{"Loading", "Menu", "Level", "Game", "Game"}));
    const auto purchases = ReadTrace(trace, "purchase");
    ASSERT_EQ(purchases.size(), 1u);
    const int item = purchases[0].at("item").get<int>();
    EXPECT_EQ(Stored(save, "PlayerItem_" + std::to_string(item)), 1);
    EXPECT_EQ(Stored(save, "ShopItem_" + std::to_string(item)), 19);
    EXPECT_EQ(Stored(save, "Selected_Level"), 1) << "Next stores the following level";
    EXPECT_EQ(Stored(save, "Unlock_Level"), 2);
    const auto clicks = ReadTrace(trace, "click");
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.back().at("path"), "Popups/GameVictory/Next");
}

// A person's way: taps from home to the battle, a locked level first; a won battle's "Menu".
// The content has a first level of one monster, which the cannons see to.
TEST(GameFlowTest, TapsFromHomeThroughTheLevelSelectIntoABattleAndBackHome) {
    TempDir dir;
    const std::string content = dir.File("content");
    std::filesystem::copy(HEDGEROW_ASSETS_DIR, content, std::filesystem::copy_options::recursive);
    {
        nlohmann::json levels =
            nlohmann::json::parse(std::ifstream(HEDGEROW_ASSETS_DIR "/tables/DataLevel.json"));
        auto& first = levels["levels"][0]["listSwamp"];
        first = nlohmann::json::array({first[0]});
        std::ofstream(content + "/tables/DataLevel.json") << levels.dump(1);
    }
    nlohmann::json actions = nlohmann::json::array();
    actions.push_back(Tap("Canvas/PlayButton", 0.5, "Menu"));
    actions.push_back(Tap("Canvas/Board/Level2", 0.3, "Level"));
    actions.push_back(Tap("Canvas/Board/Level1", 0.6));
    actions.push_back(Tap("Canvas/Table/Board/Plants/PlantCard0", 1.0, "Game"));
    for (int id = 1; id < 5; ++id) {
        actions.push_back(
            Tap("Canvas/Table/Board/Plants/PlantCard" + std::to_string(id), 1.0 + 0.2 * id));
    }
    actions.push_back(Tap("Canvas/Table/Board/PlayButton", 2.4));
    // The panel's button is pressed once the panel is up; presses before it fall on the field.
    for (int frame = 3000; frame <= 12000; frame += 300) {
        actions.push_back({{"frame", frame}, {"tap", {{"target", "Popups/GameVictory/Menu"}}}});
    }
    const std::string script = dir.File("taps.json");
    WriteScript(script, actions);
    const std::string trace = dir.File("trace.jsonl");
    const std::string save = dir.File("prefs.db");
    auto run = RunHedgerow({"--headless", "--content", content, "--seed", "2", "--prefs", save,
                            "--seconds", "260", "--input", script, "--trace", trace});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Scenes(trace),
              (std::vector<std::string>{"Loading", "Menu", "Level", "Game", "Menu"}));
    // The locked second level was pressed and did nothing.
    bool lockedPressed = false;
    for (const auto& click : ReadTrace(trace, "click")) {
        lockedPressed |= click.at("path") == "Canvas/Board/Level2";
    }
    EXPECT_TRUE(lockedPressed);
    EXPECT_EQ(ReadTrace(trace, "victory").size(), 1u);
    EXPECT_EQ(Stored(save, "Selected_Level"), 0);
    EXPECT_EQ(Stored(save, "Unlock_Level"), 2);
}

// A magic item bought at home, and one in the battle's own shop, are counted at the table: both
// cards can be chosen there.
TEST(GameFlowTest, ItemsBoughtInEitherShopCanBeChosenAtTheTable) {
    TempDir dir;
    nlohmann::json actions = nlohmann::json::array();
    actions.push_back(Tap("Canvas/ShopButton", 0.5, "Menu"));
    actions.push_back(Tap("Popups/ShopPanel/Cards/ShopCard0", 1.0));
    actions.push_back(Tap("Popups/ShopPanel/Buy", 1.3));
    actions.push_back(Tap("Popups/ShopPanel/Close", 1.6));
    actions.push_back(Tap("Canvas/PlayButton", 2.2));
    actions.push_back(Tap("Canvas/Board/Level1", 0.3, "Level"));
    actions.push_back(Tap("Canvas/Table/Board/Magic/MagicCard0", 1.0, "Game"));
    actions.push_back(Tap("Canvas/Table/Board/Magic/MagicCard3", 1.3));
    actions.push_back(Tap("Canvas/Table/Board/OpenShop", 1.6));
    actions.push_back(Tap("Canvas/Table/ShopPanel/Cards/ShopCard3", 2.2));
    actions.push_back(Tap("Canvas/Table/ShopPanel/Buy", 2.5));
    actions.push_back(Tap("Canvas/Table/ShopPanel/Close", 2.8));
    actions.push_back(Tap("Canvas/Table/Board/Magic/MagicCard3", 3.4));
    const std::string script = dir.File("taps.json");
    WriteScript(script, actions);
    const std::string trace = dir.File("trace.jsonl");
    const std::string save = dir.File("prefs.db");
    auto run = RunHedgerow({"--headless", "--scene", "Menu", "--seed", "3", "--prefs", save,
                            "--seconds", "9", "--input", script, "--trace", trace, "--screenshot",
                            dir.File("table.png")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Item 3, not owned, is refused at first (no event); after the purchase it is chosen.
    std::vector<std::pair<int, bool>> chosen;
    for (const auto& e : ReadTrace(trace, "selection_magic")) {
        chosen.emplace_back(e.at("id").get<int>(), e.at("chosen").get<bool>());
    }
    EXPECT_EQ(chosen, (std::vector<std::pair<int, bool>>{{0, true}, {3, true}}));
    const auto purchases = ReadTrace(trace, "purchase");
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_LT(purchases[1].at("frame").get<int>(),
              ReadTrace(trace, "selection_magic").back().at("frame").get<int>());
    EXPECT_EQ(Stored(save, "PlayerItem_0"), 1);
    EXPECT_EQ(Stored(save, "PlayerItem_3"), 1);
    EXPECT_EQ(Stored(save, "PlayerGold_"), 1000 - 100 - 80);
}

// Switched off in one run, music and sound stay off in the next: the sound player mutes the
// music as it starts, and the panel shows both switches off.
TEST(GameFlowTest, SettingsSwitchesPersistAcrossARestart) {
    TempDir dir;
    const std::string save = dir.File("prefs.db");
    {
        nlohmann::json actions = nlohmann::json::array();
        actions.push_back(Tap("Canvas/SettingButton", 0.5, "Menu"));
        actions.push_back(Tap("Popups/Setting/Musics/Switch", 1.0));
        actions.push_back(Tap("Popups/Setting/Sounds/Switch", 1.3));
        WriteScript(dir.File("off.json"), actions);
        auto run = RunHedgerow({"--headless", "--scene", "Menu", "--prefs", save, "--seconds", "2",
                                "--input", dir.File("off.json")});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Stored(save, "MUSIC_"), 0);
        EXPECT_EQ(Stored(save, "SOUND_"), 0);
    }
    const std::string trace = dir.File("trace.jsonl");
    auto run = RunHedgerow({"--headless", "--prefs", save, "--seconds", "1", "--trace", trace});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    bool musicMuted = false;
    for (const auto& e : ReadTrace(trace, "mute")) {
        musicMuted |= e.at("source") == "Sound/Music" && e.at("mute") == true;
    }
    EXPECT_TRUE(musicMuted) << "the loading screen's sound player starts muted";
    for (const auto& e : ReadTrace(trace, "sound")) {
        if (e.at("source") == "Sound/Music") {
            EXPECT_TRUE(e.at("muted").get<bool>());
        }
    }
}

// The home screen writes the texts of the run's language: --lang wins over the device's.
TEST(GameFlowTest, TheLanguageOfTheRunWinsOverTheDevice) {
    struct Case {
        const char* lang;
        const char* device;
        const char* play;
    };
    for (const Case& c : {Case{"vi", "en_GB.UTF-8", "Chơi"}, Case{"en", "vi_VN.UTF-8", "Play"},
                          Case{nullptr, "vi_VN.UTF-8", "Chơi"}}) {
        SCOPED_TRACE(c.device);
        TempDir dir;
        const std::string save = dir.File("prefs.db");
        std::vector<std::string> args = {"--headless", "--scene", "Menu", "--frames",
                                         "2",          "--prefs", save};
        if (c.lang != nullptr) {
            args.insert(args.end(), {"--lang", c.lang});
        }
        auto run = RunHedgerow(args, {{"LANG", c.device}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        engine::Log log;
        engine::PrefStore prefs = engine::PrefStore::Open(save, log);
        EXPECT_EQ(prefs.GetString("Play", ""), c.play);
    }
}

// Exit, confirmed (a press on the settings button beside the dialog does nothing): the exit scene
// asks for an ad and the game ends by itself 2 s later, code 0.
TEST(GameFlowTest, ExitQuitsWithCodeZero) {
    TempDir dir;
    nlohmann::json actions = nlohmann::json::array();
    actions.push_back(Tap("Canvas/ExitButton", 0.5, "Menu"));
    // Beside the open dialog the screen beneath takes no press.
    actions.push_back(Tap("Canvas/SettingButton", 0.8));
    actions.push_back(Tap("Popups/Quit/Yes", 1.0));
    WriteScript(dir.File("exit.json"), actions);
    const std::string trace = dir.File("trace.jsonl");
    auto run = RunHedgerow({"--headless", "--scene", "Menu", "--prefs", dir.File("prefs.db"),
                            "--seconds", "60", "--input", dir.File("exit.json"), "--trace", trace});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Scenes(trace), (std::vector<std::string>{"Menu", "Finish"}));
    for (const auto& panel : ReadTrace(trace, "panel")) {
        EXPECT_NE(panel.at("name"), "Setting") << "the shade took the press";
    }
    const auto events = ReadTrace(trace);
    ASSERT_FALSE(events.empty());
    const int finishFrame = ReadTrace(trace, "scene").back().at("frame").get<int>();
    EXPECT_LE(events.back().at("frame").get<int>(), finishFrame + 125)
        << "quit 2 s after the exit scene opened, long before the run's 60 s";
}

}  // namespace
