// A person's battles of level 1, played with the mouse in a real X11 window on a virtual display:
// seed cards dragged onto the field and paid for, a card too dear for the sun in hand shaken and
// refused, sun gathered by moving the pointer over it, a won battle whose gold is counted up and
// stored with the next level unlocked, and a lost one where a monster walks to the left end.
// Read back from the trace, the save file and screenshots of the window.
//
// The window is not tied to the screen's refresh (SDL_RENDER_VSYNC=0) and the game steps
// 1/30 s a frame, so two minutes of battle take about half a minute.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/content/FirstRun.h"
#include "game/content/PrefKeys.h"
#include "support/BattleField.h"
#include "support/PngImage.h"
#include "support/RunProgram.h"
#include "support/ShippedAssets.h"
#include "support/TraceFile.h"
#include "support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::PngImage;
using testing_support::ProgramResult;
using testing_support::ReadTrace;
using testing_support::Rgba;
using testing_support::RunHedgerow;
using testing_support::TempDir;
using testing_support::VirtualDisplay;
using testing_support::battle_field::kCell;
using testing_support::battle_field::kDarkGrass;
using testing_support::battle_field::kFirstColumnX;
using testing_support::battle_field::kLightGrass;
using testing_support::battle_field::kRowY;
using testing_support::battle_field::ScreenX;
using testing_support::battle_field::ScreenY;

constexpr double kStep = 1.0 / 30.0;
constexpr const char* kStepText = "0.0333333333";
constexpr const char* kSeed = "4";
constexpr double kTraceRounding = 0.002;  // the trace's times are rounded to the millisecond

// The battle's sun in hand as it starts, and a collected sun's worth.
constexpr int kStartingSun = 300;
constexpr int kSunWorth = 50;
// A sky sun falls 5 units at 2 units a second before it lies on the field for 8 seconds.
constexpr double kSunFall = 2.5;
constexpr double kSunLies = 8.0;
// The first-run gold and unlocked levels the home screen writes into a fresh save.
constexpr int kFirstRunGold = 1000;
constexpr int kFirstRunUnlocked = 1;

// The field (its rows and cells are in BattleField.h): the line at the left end that a monster
// must not reach, and the columns of a row.
constexpr double kEndLineX = -3.35;
constexpr int kColumns = 9;
// A monster starts walking this long after it is created.
constexpr double kWalkDelay = 0.1;
// The defeat panel opens this long after a monster touches the line.
constexpr double kDefeatPanelDelay = 1.0;

const char* const kWonScript = HEDGEROW_TEST_DATA "/e2e/person_battle_won.json";
const char* const kLostScript = HEDGEROW_TEST_DATA "/e2e/person_battle_lost.json";

// The won battle's script: when the pointer is moved onto the sun lying on the field, the plant
// cards dragged (the seed cards fill in the order of the taps at the table: DefFlower, BellFlower,
// RoseGunner, ArcherFlower, SunShine) and the cells they go to.
constexpr double kHoverTimes[] = {32.5, 37.5, 42.5, 47.5};
struct Placement {
    int plant;
    int row;
    int colum;
};
constexpr Placement kPlacements[] = {{4, 2, 0}, {3, 2, 1}, {1, 2, 2}, {1, 2, 3}};
constexpr int kRefusedPlant = 1;  // ArcherFlower, dragged with no sun in hand
const char* const kRefusedCard = "Canvas/Hud/SeedTray/Seeds/Seed3";

// The screenshots of the won battle, by the game clock.
constexpr double kShakeShot = 20.62;   // a frame after the refused drag began
constexpr double kRestShot = 21.5;     // the shake is over
constexpr double kBattleShot = 52.5;   // four plants, the first Walker on its way, a sun lying
constexpr double kWonSeconds = 133.0;  // the victory panel with its gold counted up
constexpr double kLostSeconds = 144.0;

const Rgba kPanelCream{249, 234, 199};  // the result panel's gradient below its numbers
const Rgba kSunYellow{255, 218, 96};    // the sun's face, between #ffe48c and #ffd23f
const Rgba kButtonBlue{0x3f, 0xa9, 0xf5};
const Rgba kButtonRed{0xe8, 0x48, 0x55};
const Rgba kButtonGreen{0x5c, 0xbf, 0x3a};

double EventSeconds(const json& e) {
    return e.at("t").get<double>();
}

int64_t Frame(const json& e) {
    return e.at("frame").get<int64_t>();
}

json ReadContent(const std::string& table) {
    return testing_support::ReadShippedJson("tables/" + table);
}

json PlantRecord(int id) {
    const json table = ReadContent("DataPlants.json");
    for (const json& p : table.at("plants")) {
        if (p.at("id").get<int>() == id) {
            return p;
        }
    }
    ADD_FAILURE() << "no plant " << id;
    return json::object();
}

// The pace of a monster of the table, in world units a second.
double MonsterSpeed(int monterId) {
    const json table = ReadContent("DataMonter.json");
    for (const json& m : table.at("monters")) {
        if (m.at("id").get<int>() == monterId) {
            return m.at("speedBasic").get<double>() * kCell;
        }
    }
    ADD_FAILURE() << "no monster " << monterId;
    return 0.0;
}

// A save as a player has it on coming from the home screen, which writes the first-run values
// and the texts of the player's language before any battle.
void PrepareHomeSave(const std::string& path) {
    engine::Log log;
    log.SetEcho(false);
    engine::PrefStore prefs = engine::PrefStore::Open(path, log);
    std::vector<int32_t> items;
    const json shop = ReadContent("DataShop.json");
    for (const json& item : shop.at("itemsShop")) {
        items.push_back(item.at("id").get<int32_t>());
    }
    std::sort(items.begin(), items.end());
    std::vector<game::TranslationText> texts;
    const json langs = ReadContent("MutilLangue.json");
    for (const json& text : langs.at("langs")) {
        texts.push_back({text.at("key").get<std::string>(), text.at("enLang").get<std::string>(),
                         text.at("vnLang").get<std::string>()});
    }
    game::RunFirstRunInitialisation(prefs, items, texts, {});
    ASSERT_TRUE(prefs.IsPersistent()) << path;
}

int32_t ReadSavedInt(const std::string& path, std::string_view key) {
    engine::Log log;
    log.SetEcho(false);
    const engine::PrefStore prefs = engine::PrefStore::Open(path, log);
    return prefs.GetInt(key, -1);
}

// Level 1 in a 1280 x 720 window, the mouse played by the script.
ProgramResult RunLevelOneInWindow(const VirtualDisplay& display, const std::string& script,
                                  double seconds, const std::string& trace, const std::string& save,
                                  std::vector<std::string> more) {
    std::vector<std::string> args = {
        "--window", "1280x720",   "--level", "1",         "--seed",
        kSeed,      "--fixed-dt", kStepText, "--seconds", std::to_string(seconds),
        "--input",  script,       "--trace", trace,       "--prefs",
        save};
    args.insert(args.end(), more.begin(), more.end());
    std::map<std::string, std::string> env = display.WindowEnvironment();
    env["SDL_RENDER_VSYNC"] = "0";
    return RunHedgerow(args, env);
}

// Replays every change of the sun in hand from the battle's start and checks each against the
// balance the game reports with it. Returns the balance after each event's frame, by frame.
std::map<int64_t, int> ExpectSunLedger(const std::string& trace) {
    std::map<int64_t, int> after;
    int balance = kStartingSun;
    for (const json& e : ReadTrace(trace)) {
        const std::string ev = e.at("ev").get<std::string>();
        if (ev == "sun_collected") {
            EXPECT_EQ(e.at("value").get<int>(), kSunWorth) << e.dump();
            balance += e.at("value").get<int>();
        } else if (ev == "sun_spent") {
            balance -= e.at("value").get<int>();
        } else {
            continue;
        }
        EXPECT_EQ(e.at("sun").get<int>(), balance) << e.dump();
        EXPECT_GE(balance, 0) << e.dump();
        after[Frame(e)] = balance;
    }
    return after;
}

// The sun in hand at the start of a frame, before that frame's own changes.
int SunBefore(const std::map<int64_t, int>& ledger, int64_t frame) {
    auto it = ledger.lower_bound(frame);
    return it == ledger.begin() ? kStartingSun : std::prev(it)->second;
}

// The first of the events that happened in the frame, if any.
std::optional<json> FirstIn(const std::vector<json>& events, int64_t frame) {
    for (const json& e : events) {
        if (Frame(e) == frame) {
            return e;
        }
    }
    return std::nullopt;
}

// The frame and time the screenshot of path was taken.
json ShotEvent(const std::string& trace, const std::string& path) {
    for (const json& e : ReadTrace(trace, "screenshot")) {
        if (e.at("path") == path) {
            return e;
        }
    }
    ADD_FAILURE() << "no screenshot " << path;
    return json{{"frame", -1}, {"t", -1.0}};
}

// The pixels of the world box around (x, y) of half-size h that show the lawn's own grass.
int GrassPixels(const PngImage& shot, double x, double y, double h) {
    const int left = ScreenX(x - h);
    const int top = ScreenY(y + h);
    const int w = ScreenX(x + h) - left;
    const int height = ScreenY(y - h) - top;
    return shot.Count(left, top, w, height, kLightGrass, 8) +
           shot.Count(left, top, w, height, kDarkGrass, 8);
}

int CellGrass(const PngImage& shot, int row, int colum) {
    return GrassPixels(shot, kFirstColumnX + kCell * colum, kRowY[row], 0.25);
}

// The horizontal shift, within ±limit pixels, that best lays the band [x, x + w) x [y, y + h) of
// `moved` over the same band of `still`: how far the content of the band has moved.
int HorizontalShift(const PngImage& moved, const PngImage& still, int x, int y, int w, int h,
                    int limit) {
    int best = 0;
    long bestCost = -1;
    for (int s = -limit; s <= limit; ++s) {
        long cost = 0;
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) {
                const Rgba a = moved.At(i + s, j);
                const Rgba b = still.At(i, j);
                cost += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
        }
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            best = s;
        }
    }
    return best;
}

void ExpectResultPanel(const PngImage& shot, bool shown) {
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 1280);
    ASSERT_EQ(shot.height(), 720);
    // The cream of the panel left of its numbers, above its buttons.
    const int cream = shot.Count(380, 380, 80, 60, kPanelCream, 20);
    if (shown) {
        EXPECT_GT(cream, 80 * 60 * 8 / 10);
    } else {
        EXPECT_LT(cream, 80 * 60 / 10);
    }
}

void SaveCopy(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    EXPECT_FALSE(ec) << "copy to " << to << ": " << ec.message();
}

// Each battle runs in a window on a virtual display of its own, with a save prepared as the home
// screen leaves it and a folder for the trace and the screenshots.
class PersonBattleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!VirtualDisplay::Installed()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        display.emplace();
        ASSERT_TRUE(display->ok()) << display->error();
        ASSERT_NO_FATAL_FAILURE(PrepareHomeSave(save));
    }

    std::optional<VirtualDisplay> display;
    TempDir dir;
    const std::string trace = dir.File("trace.jsonl");
    const std::string save = dir.File("prefs.db");
};

TEST_F(PersonBattleTest, PlantsPaysGathersSunByHoverAndWinsLevelOne) {
    const std::string shake = dir.File("shake.png");
    const std::string rest = dir.File("rest.png");
    const std::string battle = dir.File("battle.png");
    const std::string victory = dir.File("victory.png");
    auto run =
        RunLevelOneInWindow(*display, kWonScript, kWonSeconds, trace, save,
                            {"--screenshot-at", std::to_string(kShakeShot), shake,
                             "--screenshot-at", std::to_string(kRestShot), rest, "--screenshot-at",
                             std::to_string(kBattleShot), battle, "--screenshot", victory});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("playing headless"), std::string::npos) << run.output;
    SaveCopy(battle, "/tmp/person_battle.png");
    SaveCopy(victory, "/tmp/person_victory.png");
    for (const json& line : ReadTrace(trace, "log")) {
        EXPECT_EQ(line.at("line").get<std::string>().find("Input script"), std::string::npos)
            << "every action of the script found its target: " << line.dump();
    }

    const std::map<int64_t, int> ledger = ExpectSunLedger(trace);

    // Each drag of a card the sun pays for plants it in the cell it ends on and pays its price.
    const auto placed = ReadTrace(trace, "plant_placed");
    const auto spent = ReadTrace(trace, "sun_spent");
    const auto setups = ReadTrace(trace, "plant_setup");
    ASSERT_EQ(placed.size(), std::size(kPlacements));
    EXPECT_EQ(spent.size(), placed.size()) << "sun is spent on plants only";
    for (size_t k = 0; k < placed.size(); ++k) {
        const json& p = placed[k];
        const Placement& want = kPlacements[k];
        const json record = PlantRecord(want.plant);
        const int price = record.at("price").get<int>();
        EXPECT_EQ(p.at("plant").get<int>(), want.plant) << k;
        EXPECT_EQ(p.at("row").get<int>(), want.row) << k;
        EXPECT_EQ(p.at("colum").get<int>(), want.colum) << k;
        EXPECT_EQ(p.at("cell").get<int>(), want.row * kColumns + want.colum) << k;
        EXPECT_EQ(p.at("price").get<int>(), price) << k;
        const int before = SunBefore(ledger, Frame(p));
        EXPECT_GE(before, price) << k;
        EXPECT_EQ(p.at("sun").get<int>(), before - price) << "placement " << k << " pays its price";
        const std::optional<json> paid = FirstIn(spent, Frame(p));
        ASSERT_TRUE(paid.has_value()) << k;
        EXPECT_EQ(paid->at("value").get<int>(), price) << k;
        const std::optional<json> setup = FirstIn(setups, Frame(p));
        ASSERT_TRUE(setup.has_value()) << "the plant is set up as it is placed " << k;
        EXPECT_EQ(setup->at("row").get<int>(), want.row) << k;
        EXPECT_EQ(setup->at("health").get<int>(), record.at("health").get<int>()) << k;
    }
    EXPECT_EQ(SunBefore(ledger, Frame(placed[0])), kStartingSun);
    EXPECT_EQ(placed[0].at("sun").get<int>(),
              kStartingSun - PlantRecord(kPlacements[0].plant).at("price").get<int>());

    // A drag of a card dearer than the sun in hand: refused as it begins, nothing placed or paid
    // until it ends, and the card shakes.
    const auto refused = ReadTrace(trace, "drag_refused");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].at("reason"), "sun");
    const int64_t refusedFrame = Frame(refused[0]);
    EXPECT_LT(SunBefore(ledger, refusedFrame), PlantRecord(kRefusedPlant).at("price").get<int>());
    const std::optional<json> began = FirstIn(ReadTrace(trace, "drag_begin"), refusedFrame);
    ASSERT_TRUE(began.has_value());
    EXPECT_EQ(began->at("path"), kRefusedCard);
    int64_t endFrame = -1;
    for (const json& e : ReadTrace(trace, "drag_end")) {
        if (endFrame < 0 && Frame(e) > refusedFrame && e.at("path") == kRefusedCard) {
            endFrame = Frame(e);
        }
    }
    ASSERT_GT(endFrame, refusedFrame);
    for (const json& p : placed) {
        EXPECT_FALSE(Frame(p) >= refusedFrame && Frame(p) <= endFrame) << p.dump();
    }
    for (const json& s : spent) {
        EXPECT_FALSE(Frame(s) >= refusedFrame && Frame(s) <= endFrame) << s.dump();
    }
    // The price cue "remove" shakes the card sideways for 0.4 s: a frame into it the card stands
    // a few pixels off its place, and its neighbour has not moved.
    const json shakeShot = ShotEvent(trace, shake);
    EXPECT_GT(EventSeconds(shakeShot), EventSeconds(refused[0]));
    EXPECT_LT(EventSeconds(shakeShot), EventSeconds(refused[0]) + 0.3);
    EXPECT_GT(EventSeconds(ShotEvent(trace, rest)), EventSeconds(refused[0]) + 0.4);
    {
        const PngImage shaking = PngImage::Load(shake);
        const PngImage still = PngImage::Load(rest);
        ASSERT_TRUE(shaking.ok());
        ASSERT_TRUE(still.ok());
        // The HUD's seed cards, 72 pixels wide, 82 apart: the refused one at x 550 to 622.
        const int refusedShift = HorizontalShift(shaking, still, 553, 30, 66, 65, 12);
        EXPECT_GE(std::abs(refusedShift), 3) << refusedShift;
        EXPECT_EQ(HorizontalShift(shaking, still, 471, 30, 66, 65, 12), 0) << "its neighbour";
    }

    // Sun gathered by the pointer alone: each move onto the sun lying on the field collects it
    // in that frame, worth 50, with no press anywhere near. Between the moves the pointer rests
    // on the first column, where no sun falls, so nothing else is collected.
    const auto collected = ReadTrace(trace, "sun_collected");
    const auto made = ReadTrace(trace, "sun_made");
    const auto downs = ReadTrace(trace, "pointer_down");
    EXPECT_EQ(collected.size(), std::size(kHoverTimes));
    for (double at : kHoverTimes) {
        const json* got = nullptr;
        for (const json& c : collected) {
            if (EventSeconds(c) >= at - kTraceRounding &&
                EventSeconds(c) <= at + kStep + kTraceRounding) {
                got = &c;
            }
        }
        ASSERT_NE(got, nullptr) << "no sun collected by the move at " << at;
        EXPECT_EQ(got->at("value").get<int>(), kSunWorth);
        EXPECT_EQ(got->at("sun").get<int>(), SunBefore(ledger, Frame(*got)) + kSunWorth);
        // The sun under the pointer was the last one made, already lying on the field.
        double lastMade = -1.0;
        for (const json& m : made) {
            if (EventSeconds(m) < at) {
                lastMade = EventSeconds(m);
            }
        }
        EXPECT_GE(at - lastMade, kSunFall) << at;
        EXPECT_LE(at - lastMade, kSunFall + kSunLies) << at;
        for (const json& d : downs) {
            EXPECT_GT(std::abs(EventSeconds(d) - EventSeconds(*got)), 0.2)
                << "a press at " << EventSeconds(d);
        }
    }

    // The won battle: every monster of the wave is killed, the panel opens and counts the
    // battle's gold onto the stored gold, one coin a frame after a second, while the game's own
    // clock stands still; the gold is stored and the next level unlocked.
    EXPECT_TRUE(ReadTrace(trace, "defeat").empty());
    EXPECT_EQ(ReadTrace(trace, "spawn").size(), 5u);
    const auto counted = ReadTrace(trace, "death_counted");
    ASSERT_EQ(counted.size(), 5u);
    EXPECT_EQ(counted.back().at("left").get<int>(), 0);
    const auto wins = ReadTrace(trace, "victory");
    ASSERT_EQ(wins.size(), 1u);
    const json& won = wins[0];
    EXPECT_EQ(won.at("level").get<int>(), 0);
    EXPECT_GT(EventSeconds(won), EventSeconds(counted.back()));
    int coins = 0;
    for (const json& g : ReadTrace(trace, "gold")) {
        coins += g.at("amount").get<int>();
        EXPECT_EQ(g.at("gold").get<int>(), coins);
        EXPECT_LT(Frame(g), Frame(won));
    }
    const int gold = won.at("gold").get<int>();
    EXPECT_GT(gold, 0) << "the cannons still loaded drop coins";
    EXPECT_EQ(gold, coins);
    const std::optional<json> panel = FirstIn(ReadTrace(trace, "panel"), Frame(won));
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->at("name"), "Victory");
    EXPECT_TRUE(panel->at("shown").get<bool>());
    const auto unlocks = ReadTrace(trace, "unlock");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].at("levels").get<int>(), kFirstRunUnlocked + 1);
    EXPECT_EQ(Frame(unlocks[0]), Frame(won));
    const auto countups = ReadTrace(trace, "countup");
    ASSERT_EQ(countups.size(), 1u);
    const json& countup = countups[0];
    EXPECT_EQ(countup.at("panel"), "Victory");
    EXPECT_EQ(countup.at("gold").get<int>(), 0) << "all of the battle's gold counted over";
    EXPECT_EQ(countup.at("total").get<int>(), kFirstRunGold + gold);
    EXPECT_EQ(EventSeconds(countup), EventSeconds(won))
        << "the game's clock is stopped under the panel";
    const auto countFrames = Frame(countup) - Frame(won);
    const auto expectedFrames = static_cast<int64_t>(std::lround(1.0 / kStep)) + gold;
    EXPECT_GE(countFrames, expectedFrames - 1);
    EXPECT_LE(countFrames, expectedFrames + 1);
    std::map<std::string, std::vector<json>> writes;
    for (const json& w : ReadTrace(trace, "prefs_write")) {
        writes[w.at("key").get<std::string>()].push_back(w);
    }
    ASSERT_EQ(writes[std::string(game::kPlayerGoldKey)].size(), 1u);
    const json& goldWrite = writes[std::string(game::kPlayerGoldKey)][0];
    EXPECT_EQ(goldWrite.at("value").get<int>(), kFirstRunGold + gold);
    EXPECT_EQ(Frame(goldWrite), Frame(*panel))
        << "stored as the panel opens, so closing the game during the count keeps it";
    ASSERT_EQ(writes[std::string(game::kUnlockLevelKey)].size(), 1u);
    EXPECT_EQ(writes[std::string(game::kUnlockLevelKey)][0].at("value").get<int>(),
              kFirstRunUnlocked + 1);
    EXPECT_EQ(ReadSavedInt(save, game::kPlayerGoldKey), kFirstRunGold + gold);
    EXPECT_EQ(ReadSavedInt(save, game::kUnlockLevelKey), kFirstRunUnlocked + 1);
    EXPECT_EQ(ReadSavedInt(save, game::kSelectedLevelKey), 0) << "still level 1 until Next";

    // The battle on screen: the four plants in their cells, the first Walker where its pace has
    // brought it, and a sun lying where it fell.
    const PngImage field = PngImage::Load(battle);
    ASSERT_TRUE(field.ok());
    ASSERT_EQ(field.width(), 1280);
    const int fullCell = ScreenX(0.25) - ScreenX(-0.25);
    const PngImage early = PngImage::Load(rest);
    ASSERT_TRUE(early.ok());
    const double restT = EventSeconds(ShotEvent(trace, rest));
    for (size_t k = 0; k < std::size(kPlacements); ++k) {
        const Placement& p = kPlacements[k];
        EXPECT_LT(CellGrass(field, p.row, p.colum), fullCell * fullCell * 3 / 4)
            << "a plant stands in cell " << p.row << p.colum;
        if (EventSeconds(placed[k]) > restT) {
            EXPECT_GT(CellGrass(early, p.row, p.colum), fullCell * fullCell * 3 / 4)
                << "cell " << p.row << p.colum << " was empty before";
        }
    }
    const double battleT = EventSeconds(ShotEvent(trace, battle));
    const json* lying = nullptr;
    for (const json& m : made) {
        if (battleT - EventSeconds(m) > kSunFall + 0.1 &&
            battleT - EventSeconds(m) < kSunFall + kSunLies) {
            lying = &m;
        }
    }
    ASSERT_NE(lying, nullptr) << "a sun lies on the field at " << battleT;
    for (const json& c : collected) {
        EXPECT_FALSE(EventSeconds(c) > EventSeconds(*lying) && EventSeconds(c) < battleT)
            << "the lying sun is not collected";
    }
    const double sunAtX = lying->at("x").get<double>();
    const double sunAtY = lying->at("y").get<double>();
    const int sunX = ScreenX(sunAtX);
    const int sunY = ScreenY(sunAtY);
    EXPECT_GT(field.Count(sunX - 20, sunY - 20, 40, 40, kSunYellow, 40), 40 * 40 / 4)
        << "the sun at " << sunX << ", " << sunY;

    // The cells between the plants and the Walker show their grass, unless the sun lies there.
    int emptyCells = 0;
    for (int colum : {5, 6}) {
        const double x = kFirstColumnX + kCell * colum;
        if (std::abs(sunAtX - x) < kCell && std::abs(sunAtY - kRowY[2]) < kCell) {
            continue;
        }
        ++emptyCells;
        EXPECT_GT(CellGrass(field, 2, colum), fullCell * fullCell * 3 / 4)
            << "cell 2" << colum << " is empty";
    }
    EXPECT_GT(emptyCells, 0);
    const json firstSpawn = ReadTrace(trace, "spawn").at(0);
    const auto deaths = ReadTrace(trace, "monster_dead");
    ASSERT_FALSE(deaths.empty());
    EXPECT_GT(EventSeconds(deaths[0]), battleT) << "the first Walker is still walking";
    const double walked = MonsterSpeed(firstSpawn.at("monterId").get<int>()) *
                          (battleT - EventSeconds(firstSpawn) - kWalkDelay);
    const double walkerX = firstSpawn.at("x").get<double>() - walked;
    EXPECT_GT(walkerX, kFirstColumnX + kCell * 7) << "still on the right of the field";
    const double walkerBox = 0.2;
    const int boxPixels = (ScreenX(walkerBox) - ScreenX(-walkerBox)) *
                          (ScreenY(kRowY[2] - walkerBox) - ScreenY(kRowY[2] + walkerBox));
    EXPECT_LT(GrassPixels(field, walkerX, kRowY[2], walkerBox), boxPixels * 7 / 10)
        << "the Walker at x " << walkerX;
    EXPECT_GT(GrassPixels(early, walkerX, kRowY[2], walkerBox), boxPixels * 9 / 10)
        << "grass there before the wave";
    ExpectResultPanel(field, false);

    // The victory panel over the field, with its three buttons.
    const PngImage end = PngImage::Load(victory);
    ExpectResultPanel(end, true);
    EXPECT_GT(end.Count(380, 470, 150, 40, kButtonBlue, 40), 150 * 40 / 4) << "Menu";
    EXPECT_GT(end.Count(565, 470, 150, 40, kButtonRed, 40), 150 * 40 / 4) << "Replay";
    EXPECT_GT(end.Count(750, 470, 150, 40, kButtonGreen, 40), 150 * 40 / 4) << "Next";
}

TEST_F(PersonBattleTest, AMonsterThatReachesTheLeftEndOpensTheDefeatPanel) {
    const std::string shot = dir.File("defeat.png");
    auto run = RunLevelOneInWindow(*display, kLostScript, kLostSeconds, trace, save,
                                   {"--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("playing headless"), std::string::npos) << run.output;
    ASSERT_EQ(ReadTrace(trace, "play_pressed").size(), 1u);
    EXPECT_TRUE(ReadTrace(trace, "plant_placed").empty()) << "nothing is planted";

    // The row's cannon fires its one shell at the first monster to come near and clears the
    // row; the first monster created after it walks the whole row to the line at the left end.
    const auto shells = ReadTrace(trace, "cannon_shot");
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0].at("row").get<int>(), 2);
    const auto spawns = ReadTrace(trace, "spawn");
    const json* walker = nullptr;
    int beforeShell = 0;
    for (const json& s : spawns) {
        if (EventSeconds(s) < EventSeconds(shells[0])) {
            ++beforeShell;
        } else if (walker == nullptr) {
            walker = &s;
        }
    }
    ASSERT_NE(walker, nullptr) << "a monster comes after the shell";
    const auto counted = ReadTrace(trace, "death_counted");
    EXPECT_EQ(static_cast<int>(counted.size()), beforeShell) << "the shell killed all before it";

    const auto defeats = ReadTrace(trace, "defeat");
    ASSERT_EQ(defeats.size(), 1u);
    const json& lost = defeats[0];
    EXPECT_EQ(lost.at("level").get<int>(), 0);
    EXPECT_EQ(lost.at("gold").get<int>(), 0);
    for (const json& c : counted) {
        EXPECT_LT(EventSeconds(c), EventSeconds(lost));
    }
    // Where the walker is when it touches the line, from its pace: past the first column, at
    // the line.
    const double touch = EventSeconds(lost) - kDefeatPanelDelay;
    const double x =
        walker->at("x").get<double>() - MonsterSpeed(walker->at("monterId").get<int>()) *
                                            (touch - EventSeconds(*walker) - kWalkDelay);
    EXPECT_LT(x, kFirstColumnX - kCell / 2) << "left of the field's first column";
    EXPECT_GT(x, kEndLineX) << "at the line, not past it";
    const std::optional<json> panel = FirstIn(ReadTrace(trace, "panel"), Frame(lost));
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->at("name"), "Defeated");
    EXPECT_TRUE(panel->at("shown").get<bool>());
    const std::optional<json> stop = FirstIn(ReadTrace(trace, "time_scale"), Frame(lost));
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->at("value").get<double>(), 0.0);
    EXPECT_TRUE(ReadTrace(trace, "victory").empty());
    EXPECT_TRUE(ReadTrace(trace, "victory_start").empty());

    // A lost battle stores nothing: the save keeps its gold and unlocked levels.
    EXPECT_TRUE(ReadTrace(trace, "prefs_write").empty());
    EXPECT_TRUE(ReadTrace(trace, "unlock").empty());
    EXPECT_EQ(ReadSavedInt(save, game::kPlayerGoldKey), kFirstRunGold);
    EXPECT_EQ(ReadSavedInt(save, game::kUnlockLevelKey), kFirstRunUnlocked);

    const PngImage end = PngImage::Load(shot);
    ExpectResultPanel(end, true);
    EXPECT_GT(end.Count(565, 470, 150, 40, kButtonRed, 40), 150 * 40 / 4) << "Replay";
}

}  // namespace
