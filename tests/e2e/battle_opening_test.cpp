// The battle scene "Game" run headless on the real content: the pre-battle table, the choice of
// five plants by taps, the 22 s opening, the monster wave with its bar, and monsters walking
// their row, read back from the trace and from screenshots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/BattleField.h"
#include "support/PngImage.h"
#include "support/RunProgram.h"
#include "support/TraceFile.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::IsAdsLogLine;
using testing_support::PngImage;
using testing_support::ReadTrace;
using testing_support::Rgba;
using testing_support::RunHedgerow;
using testing_support::TempDir;
using testing_support::battle_field::kCell;
using testing_support::battle_field::kDarkGrass;
using testing_support::battle_field::kFirstColumnX;
using testing_support::battle_field::kLightGrass;
using testing_support::battle_field::kRowY;
using testing_support::battle_field::ScreenX;
using testing_support::battle_field::ScreenY;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kTimeTolerance = 0.02;  // a frame, plus the trace's rounding to 1 ms

// The x of the monsters' spawn points. A record's speedBasic, their pace, is in cells a second.
constexpr double kSpawnX = 4.3;

// The opening after the press of play: the step number and its time.
struct OpeningStep {
    int step;
    double after;
};
constexpr OpeningStep kOpening[] = {{1, 2.0},  {2, 5.0},  {3, 7.0}, {4, 14.0},
                                    {5, 16.0}, {6, 17.0}, {7, 22.0}};
constexpr double kFirstCannon = 14.5;
constexpr double kBetweenCannons = 0.2;

const Rgba kBoardCream{249, 236, 205};  // the board's gradient half-way down (#fffaf0 to #f6e2b4)

std::string ContentSource() {
    return HEDGEROW_ASSETS_DIR;
}

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

double T(const json& event) {
    return event.at("t").get<double>();
}

struct Level {
    int numberRow = 0;
    std::vector<int> monsters;  // monterId of each entry
    std::vector<double> waits;  // lastTime of each entry
};

Level ReadLevel(int position) {
    const json levels = ReadJson(fs::path(ContentSource()) / "tables/DataLevel.json").at("levels");
    const json& record = levels.at(position);
    Level level;
    level.numberRow = record.at("NumberRow").get<int>();
    for (const json& entry : record.at("listSwamp")) {
        level.monsters.push_back(entry.at("monterId").get<int>());
        level.waits.push_back(entry.at("lastTime").get<double>());
    }
    return level;
}

std::vector<std::string> MonsterNames() {
    std::vector<std::string> names;
    const json table = ReadJson(fs::path(ContentSource()) / "tables/DataMonter.json");
    for (const json& m : table.at("monters")) {
        names.push_back(m.at("name").get<std::string>());
    }
    return names;
}

// The ids of the plants that the peeled pile gives to taps that choose five: the unlocked cards
// from the top of the pile (the highest id first).
std::vector<int> TopFiveUnlocked(int levelPosition) {
    const json plants = ReadJson(fs::path(ContentSource()) / "tables/DataPlants.json").at("plants");
    std::vector<int> unlocked;
    for (const json& p : plants) {
        if (p.at("levelUnlock").get<int>() <= levelPosition) {
            unlocked.push_back(p.at("id").get<int>());
        }
    }
    std::sort(unlocked.rbegin(), unlocked.rend());
    unlocked.resize(std::min<size_t>(unlocked.size(), 5));
    return unlocked;
}

// The time of the press of play, after checking the hand-over: five plants, in tap order.
double ExpectPlayPressed(const std::string& trace, const std::vector<int>& plants) {
    const auto pressed = ReadTrace(trace, "play_pressed");
    EXPECT_EQ(pressed.size(), 1u);
    if (pressed.empty()) {
        return -1.0;
    }
    EXPECT_EQ(pressed[0].at("plants").get<std::vector<int>>(), plants);
    EXPECT_TRUE(pressed[0].at("magic").empty());
    std::vector<int> chosen;
    for (const json& e : ReadTrace(trace, "selection_plant")) {
        EXPECT_TRUE(e.at("chosen").get<bool>());
        EXPECT_LT(T(e), T(pressed[0]));
        chosen.push_back(e.at("id").get<int>());
    }
    EXPECT_EQ(chosen, plants) << "each tap chose the card it reached";
    return T(pressed[0]);
}

void ExpectOpening(const std::string& trace, double play) {
    const auto steps = ReadTrace(trace, "opening");
    ASSERT_EQ(steps.size(), std::size(kOpening));
    for (size_t k = 0; k < steps.size(); ++k) {
        EXPECT_EQ(steps[k].at("step").get<int>(), kOpening[k].step);
        EXPECT_NEAR(T(steps[k]) - play, kOpening[k].after, kTimeTolerance) << "step " << k + 1;
    }
    const auto cannons = ReadTrace(trace, "cannon_shown");
    ASSERT_EQ(cannons.size(), 5u);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(cannons[row].at("row").get<int>(), row);
        EXPECT_NEAR(T(cannons[row]) - play, kFirstCannon + kBetweenCannons * row, kTimeTolerance)
            << "cannon " << row;
    }
    const auto crow = ReadTrace(trace, "skills_init");
    ASSERT_EQ(crow.size(), 1u);
    EXPECT_NEAR(T(crow[0]) - play, 17.0, kTimeTolerance);
}

// Every entry of the wave spawns at the sum of the waits up to it after the start of the wave, at
// the spawn point of a playable row, starts walking 0.1 s later, and moves the bar to the share
// still to come (all but the last). The rows used are added to rows.
void ExpectWave(const std::string& trace, double play, const Level& level, std::vector<int>& rows) {
    const auto starts = ReadTrace(trace, "wave_start");
    ASSERT_EQ(starts.size(), 1u);
    const double waveStart = T(starts[0]);
    EXPECT_NEAR(waveStart - play, 22.0, kTimeTolerance);
    double total = 0.0;
    for (double w : level.waits) {
        total += w;
    }
    EXPECT_EQ(starts[0].at("entries").get<size_t>(), level.waits.size());
    EXPECT_NEAR(starts[0].at("maxTime").get<double>(), total, 1e-3);

    const auto spawns = ReadTrace(trace, "spawn");
    const auto bars = ReadTrace(trace, "bar");
    const auto walks = ReadTrace(trace, "monster_state");
    const std::vector<std::string> names = MonsterNames();
    // A defeat stops the game's time: the entries due after it never come.
    const auto defeats = ReadTrace(trace, "defeat");
    const double end = defeats.empty() ? 1e9 : T(defeats[0]);
    size_t due = 0;
    double sum = 0.0;
    for (double w : level.waits) {
        sum += w;
        due += waveStart + sum < end ? 1 : 0;
    }
    const bool whole = due == level.waits.size();
    EXPECT_EQ(spawns.size(), due);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars[0].at("fill").get<double>(), 1.0) << "the bar starts full";
    EXPECT_EQ(bars.size(), whole ? due : due + 1) << "the start, then every spawn but the last";

    double cumulative = 0.0;
    for (size_t k = 0; k < spawns.size() && k < level.waits.size(); ++k) {
        const json& s = spawns[k];
        cumulative += level.waits[k];
        EXPECT_EQ(s.at("index").get<size_t>(), k);
        EXPECT_EQ(s.at("monterId").get<int>(), level.monsters[k]);
        EXPECT_NEAR(T(s) - waveStart, cumulative, kTimeTolerance) << "spawn " << k;
        const int row = s.at("row").get<int>();
        rows.push_back(row);
        EXPECT_GE(row, 0);
        EXPECT_LE(row, 4);
        if (row >= 0 && row <= 4) {
            EXPECT_NEAR(s.at("y").get<double>(), kRowY[row], 1e-4) << "spawn " << k;
        }
        EXPECT_NEAR(s.at("x").get<double>(), kSpawnX, 1e-4);
        if (k + 1 < level.waits.size() && k + 1 < bars.size()) {
            const json& bar = bars[k + 1];
            EXPECT_EQ(bar.at("frame"), s.at("frame")) << "the bar moves with spawn " << k;
            EXPECT_NEAR(bar.at("fill").get<double>(), (total - cumulative) / total, 1e-5);
        }
        // The copy starts walking 0.1 s after it was created.
        const std::string name = names.at(level.monsters[k]);
        bool walked = false;
        for (const json& w : walks) {
            if (w.at("name") == name && w.at("from") == "None" && w.at("to") == "Walk" &&
                std::abs(T(w) - T(s) - 0.1) < kTimeTolerance) {
                walked = true;
            }
        }
        EXPECT_TRUE(walked) << name << " of spawn " << k << " walks";
    }
    const auto done = ReadTrace(trace, "wave_done");
    EXPECT_EQ(done.size(), whole ? 1u : 0u);
    if (!done.empty() && !spawns.empty()) {
        EXPECT_EQ(done[0].at("frame"), spawns.back().at("frame"));
    }
}

// How many pixels of the cell of (row, column) show the lawn's own grass colour.
int GrassPixels(const PngImage& shot, int row, int column) {
    const double x = kFirstColumnX + kCell * column;
    const int left = ScreenX(x - 0.25);
    const int top = ScreenY(kRowY[row] + 0.25);
    const Rgba grass = (row + column) % 2 == 0 ? kLightGrass : kDarkGrass;
    return shot.Count(left, top, ScreenX(x + 0.25) - left, ScreenY(kRowY[row] - 0.25) - top, grass,
                      8);
}

TEST(BattleOpeningTest, TableOpensOverTheFieldAndWaits) {
    TempDir dir;
    auto run =
        RunHedgerow({"--headless", "--content", ContentSource(), "--level", "1", "--seed", "3",
                     "--seconds", "3", "--trace", dir.File("trace.jsonl"), "--screenshot",
                     dir.File("table.png"), "--prefs", dir.File("prefs.db")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string trace = dir.File("trace.jsonl");
    ASSERT_EQ(ReadTrace(trace, "scene").at(0).at("name"), "Game");
    EXPECT_TRUE(ReadTrace(trace, "play_pressed").empty());
    EXPECT_TRUE(ReadTrace(trace, "opening").empty()) << "nothing starts before play";
    for (const auto& line : ReadTrace(trace, "log")) {
        EXPECT_TRUE(IsAdsLogLine(line.at("line"))) << run.output;
    }

    const PngImage shot = PngImage::Load(dir.File("table.png"));
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 1280);
    // The cream board in the middle: its margins left of and right of the cards.
    EXPECT_GT(shot.Count(380, 300, 16, 160, kBoardCream, 16), 16 * 160 * 9 / 10);
    EXPECT_GT(shot.Count(1086, 260, 16, 120, kBoardCream, 16), 16 * 120 * 9 / 10);
    // The field under the table is dimmed: no cell shows its plain grass.
    EXPECT_EQ(GrassPixels(shot, 2, 0), 0);
}

TEST(BattleOpeningTest, LevelOneChoosesFivePlantsOpensAndSendsItsWaveDownRowTwo) {
    TempDir dir;
    const std::string content = ContentSource();
    const std::string trace = dir.File("trace.jsonl");
    auto run = RunHedgerow({"--headless",
                            "--content",
                            content,
                            "--level",
                            "1",
                            "--seed",
                            "5",
                            "--seconds",
                            "112",
                            "--input",
                            HEDGEROW_TEST_DATA "/e2e/battle_level1_walk.json",
                            "--trace",
                            trace,
                            "--screenshot-at",
                            "4.4",
                            dir.File("table.png"),
                            "--screenshot-at",
                            "60",
                            dir.File("field.png"),
                            "--prefs",
                            dir.File("prefs.db")});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::vector<int> five = TopFiveUnlocked(0);
    ASSERT_EQ(five.size(), 5u);
    const double play = ExpectPlayPressed(trace, five);
    ASSERT_GT(play, 0.0);
    ExpectOpening(trace, play);

    // The sound player of the scene: the press effect for each choice and for play, and effect
    // number 2 (the wave) when the wave starts.
    int pressSounds = 0;
    bool waveSound = false;
    const auto waveStart = ReadTrace(trace, "wave_start");
    for (const json& e : ReadTrace(trace, "sound")) {
        if (e.at("clip") == "sounds/ui_press.wav") {
            ++pressSounds;
        }
        if (e.at("clip") == "sounds/sfx_wave_start.wav" && e.at("source") == "Sound/Effects" &&
            !waveStart.empty() && e.at("frame") == waveStart[0].at("frame")) {
            waveSound = true;
        }
    }
    EXPECT_EQ(pressSounds, 6) << "five choices and play";
    EXPECT_TRUE(waveSound);

    const Level level = ReadLevel(0);
    ASSERT_EQ(level.numberRow, 1);
    std::vector<int> rows;
    ExpectWave(trace, play, level, rows);
    for (int row : rows) {
        EXPECT_EQ(row, 2) << "a one-row level plays row 2 only";
    }
    // Nothing was planted: the first Walker walks the whole row up to the cannon at its end,
    // which fires its one shell down the row and clears every monster on it. No monster reaches
    // the gate in this run.
    const auto shots = ReadTrace(trace, "cannon_shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].at("row"), 2);
    EXPECT_GT(T(shots[0]), T(ReadTrace(trace, "spawn").at(0)) + 5.5 / (0.25 * kCell));
    int killedByShell = 0;
    for (const json& e : ReadTrace(trace, "monster_dead")) {
        killedByShell += T(e) > T(shots[0]) && T(e) < T(shots[0]) + 2.0 ? 1 : 0;
    }
    EXPECT_GE(killedByShell, 2) << "the shell goes on through the row";
    EXPECT_TRUE(ReadTrace(trace, "defeat").empty());

    // The first Walker along row 2: a tap where it should be finds it (its collider is the
    // nearest to the camera there), a tap where it was a moment before finds a cell or nothing.
    const auto spawns = ReadTrace(trace, "spawn");
    ASSERT_FALSE(spawns.empty());
    const double walkStart = T(spawns[0]) + 0.1;
    const double speed = 0.25 * kCell;  // the Walker's record: 0.25 cells per second
    struct Probe {
        double t, x;
        bool walker;
    };
    const Probe probes[] = {{51.55, 3.5, true}, {57.7, 2.5, true}, {58.0, 3.5, false},
                            {63.85, 1.5, true}, {70.0, 0.5, true}, {76.15, -0.5, true},
                            {76.5, 0.5, false}, {82.3, -1.5, true}};
    const auto presses = ReadTrace(trace, "collider_press");
    for (const Probe& probe : probes) {
        if (probe.walker) {
            // The script's times follow the Walker at its pace from the start of its walk.
            EXPECT_NEAR(kSpawnX - speed * (probe.t - walkStart), probe.x, 0.06) << probe.t;
        }
        std::string found;
        for (const json& p : presses) {
            if (std::abs(T(p) - probe.t) < kTimeTolerance) {
                found = p.at("path").get<std::string>();
            }
        }
        if (probe.walker) {
            EXPECT_EQ(found, "Walker") << "at x " << probe.x << ", t " << probe.t;
        } else {
            EXPECT_NE(found, "Walker") << "at x " << probe.x << ", t " << probe.t;
        }
    }

    const PngImage table = PngImage::Load(dir.File("table.png"));
    ASSERT_TRUE(table.ok());
    EXPECT_GT(table.Count(380, 300, 16, 160, kBoardCream, 16), 16 * 160 * 9 / 10);
    // Mid-wave: the table is gone, row 2 shows its grass, the blocked rows are covered.
    const PngImage field = PngImage::Load(dir.File("field.png"));
    ASSERT_TRUE(field.ok());
    EXPECT_GT(GrassPixels(field, 2, 0), 60 * 60);
    EXPECT_LT(GrassPixels(field, 0, 0), 100) << "row 0 is blocked";
    EXPECT_LT(GrassPixels(field, 4, 0), 100) << "row 4 is blocked";
    EXPECT_LT(field.Count(380, 300, 16, 160, kBoardCream, 16), 16 * 160 / 10)
        << "the board has left the screen";
}

TEST(BattleOpeningTest, FiveRowLevelSpawnsOverAllRows) {
    TempDir dir;
    const std::string content = ContentSource();
    const std::string trace = dir.File("trace.jsonl");
    auto run = RunHedgerow(
        {"--headless", "--content", content, "--level", "6", "--seed", "7", "--seconds", "215",
         "--input", HEDGEROW_TEST_DATA "/e2e/battle_choose_five.json", "--trace", trace,
         "--screenshot-at", "30", dir.File("field.png"), "--prefs", dir.File("prefs.db")});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const double play = ExpectPlayPressed(trace, TopFiveUnlocked(5));
    ASSERT_GT(play, 0.0);
    ExpectOpening(trace, play);

    const Level level = ReadLevel(5);
    ASSERT_EQ(level.numberRow, 5);
    std::vector<int> rows;
    ExpectWave(trace, play, level, rows);
    const std::set<int> distinct(rows.begin(), rows.end());
    EXPECT_GE(distinct.size(), 3u) << "a five-row level spreads its wave over the rows";

    // No row is blocked: the cells of the outer rows show their grass.
    const PngImage field = PngImage::Load(dir.File("field.png"));
    ASSERT_TRUE(field.ok());
    for (int row : {0, 1, 3, 4}) {
        EXPECT_GT(GrassPixels(field, row, 4), 60 * 60) << "row " << row;
    }
}

}  // namespace
