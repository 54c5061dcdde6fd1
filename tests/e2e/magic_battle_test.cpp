// Battles of level 3 (rows 1 to 3) played headless from a save that owns three of every magic
// item. By input scripts: five plants and the shield, the bomb and the lightning chosen at the
// table, an ArcherFlower planted in row 2, the shield dragged onto it (and refused while its slot
// reloads), the bomb dragged onto the first Walker in row 1 and the lightning onto the next one in
// row 3; then the ring, the attack buff and the cannon reload. And by the auto-player, which
// casts what it chose. Read back from the trace, the save file and screenshots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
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

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::PngImage;
using testing_support::ReadTrace;
using testing_support::Rgba;
using testing_support::RunHedgerow;
using testing_support::TempDir;
using testing_support::battle_field::ScreenX;
using testing_support::battle_field::ScreenY;

const char* const kScript = HEDGEROW_TEST_DATA "/e2e/magic_battle.json";
constexpr int kOwnedAtStart = 3;
constexpr int kMagicItems = 7;
constexpr int kShield = 0;
constexpr int kBomb = 5;
constexpr int kLightning = 6;
constexpr double kReloadSeconds = 5.0;

// Screenshots by the game clock: the filled skill bar, the shield's drag object over the plant,
// the shield's slot reloading, the bombs and the lightning strikes.
constexpr double kBarShot = 24.0;
constexpr double kDragShot = 28.8;
constexpr double kLockShot = 30.5;
constexpr double kBombShot = 52.8;
constexpr double kThunderShot = 70.8;
constexpr double kSeconds = 75.0;

// The centre of the skill bar's first slot on a 1280 x 720 screen (72, 380 from the lower left).
constexpr int kSlot0X = 72;
constexpr int kSlot0Y = 720 - 380;
constexpr int kSlotSize = 56;

const Rgba kBlastRed{0xe8, 0x48, 0x55};
const Rgba kBoltYellow{0xff, 0xd2, 0x3f};

int StrikeDamage(const std::string& templ) {
    const json strike = testing_support::ReadShippedJson(templ);
    for (const json& c : strike.at("components")) {
        if (c.value("component", "") == "BulletAutoDestroy") {
            return c.at("damage").get<int>();
        }
    }
    ADD_FAILURE() << "no damage in " << templ;
    return 0;
}

// The save as the home screen leaves it, with three of every magic item bought.
void PrepareSave(const std::string& path) {
    engine::Log log;
    log.SetEcho(false);
    engine::PrefStore prefs = engine::PrefStore::Open(path, log);
    std::vector<int32_t> items;
    const json shop = testing_support::ReadShippedJson("tables/DataShop.json");
    for (const json& item : shop.at("itemsShop")) {
        items.push_back(item.at("id").get<int32_t>());
    }
    std::sort(items.begin(), items.end());
    std::vector<game::TranslationText> texts;
    const json langs = testing_support::ReadShippedJson("tables/MutilLangue.json");
    for (const json& text : langs.at("langs")) {
        texts.push_back({text.at("key").get<std::string>(), text.at("enLang").get<std::string>(),
                         text.at("vnLang").get<std::string>()});
    }
    game::RunFirstRunInitialisation(prefs, items, texts, {});
    for (int32_t id : items) {
        prefs.SetInt(game::PlayerItemKey(id), kOwnedAtStart);
    }
    ASSERT_TRUE(prefs.IsPersistent()) << path;
}

int32_t ReadSavedInt(const std::string& path, const std::string& key) {
    engine::Log log;
    log.SetEcho(false);
    const engine::PrefStore prefs = engine::PrefStore::Open(path, log);
    return prefs.GetInt(key, -1);
}

// The mean of the red, green and blue of a square around the point.
double Brightness(const PngImage& shot, int cx, int cy, int size) {
    double sum = 0.0;
    for (int y = cy - size / 2; y < cy + size / 2; ++y) {
        for (int x = cx - size / 2; x < cx + size / 2; ++x) {
            const Rgba p = shot.At(x, y);
            sum += (p.r + p.g + p.b) / 3.0;
        }
    }
    return sum / (size * size);
}

double T(const json& e) {
    return e.at("t").get<double>();
}

std::vector<json> InFrame(const std::vector<json>& events, int64_t frame) {
    std::vector<json> found;
    for (const json& e : events) {
        if (e.at("frame").get<int64_t>() == frame) {
            found.push_back(e);
        }
    }
    return found;
}

class MagicBattleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PrepareSave(save));
        ASSERT_EQ(ReadSavedInt(save, game::PlayerItemKey(kBomb)), kOwnedAtStart);
    }

    TempDir dir;
    const std::string trace = dir.File("trace.jsonl");
    const std::string save = dir.File("prefs.db");
};

TEST_F(MagicBattleTest, EachChosenItemIsDraggedOntoItsTargetCastOnceAndPaidFromTheSave) {
    const std::string bar = dir.File("bar.png");
    const std::string drag = dir.File("drag.png");
    const std::string lock = dir.File("lock.png");
    const std::string bomb = dir.File("bomb.png");
    const std::string thunder = dir.File("thunder.png");
    auto run = RunHedgerow({"--headless",
                            "--level",
                            "3",
                            "--seed",
                            "1",
                            "--seconds",
                            std::to_string(kSeconds),
                            "--input",
                            kScript,
                            "--trace",
                            trace,
                            "--prefs",
                            save,
                            "--screenshot-at",
                            std::to_string(kBarShot),
                            bar,
                            "--screenshot-at",
                            std::to_string(kDragShot),
                            drag,
                            "--screenshot-at",
                            std::to_string(kLockShot),
                            lock,
                            "--screenshot-at",
                            std::to_string(kBombShot),
                            bomb,
                            "--screenshot-at",
                            std::to_string(kThunderShot),
                            thunder});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const json& line : ReadTrace(trace, "log")) {
        EXPECT_EQ(line.at("line").get<std::string>().find("Input script"), std::string::npos)
            << "every action of the script found its target: " << line.dump();
    }

    // The table's choice reaches the skill bar.
    const auto play = ReadTrace(trace, "play_pressed");
    ASSERT_EQ(play.size(), 1u);
    EXPECT_EQ(play[0].at("magic"), json({kShield, kBomb, kLightning}));
    EXPECT_EQ(play[0].at("plants").size(), 5u);
    const auto init = ReadTrace(trace, "skills_init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].at("ids"), json({kShield, kBomb, kLightning}));

    // One cast per item, each on its target, each storing one item less.
    const auto casts = ReadTrace(trace, "skill_cast");
    ASSERT_EQ(casts.size(), 3u);
    EXPECT_EQ(casts[0].at("id"), kShield);
    EXPECT_EQ(casts[0].at("target"), "ArcherFlower");
    EXPECT_EQ(casts[0].at("row"), 2);
    EXPECT_EQ(casts[1].at("id"), kBomb);
    EXPECT_EQ(casts[1].at("target"), "Walker");
    EXPECT_EQ(casts[2].at("id"), kLightning);
    EXPECT_EQ(casts[2].at("target"), "Walker");
    for (const json& cast : casts) {
        EXPECT_EQ(cast.at("count"), kOwnedAtStart - 1) << cast.dump();
    }
    for (const json& drag : ReadTrace(trace, "skill_drag")) {
        EXPECT_EQ(drag.at("count"), kOwnedAtStart) << "the count read from the save";
    }

    // The plant under the shield: a full shield, at the plant's row.
    const auto placed = ReadTrace(trace, "plant_placed");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].at("row"), casts[0].at("row"));

    // The countdown: each slot locks at its cast, refuses the drag made during it, and takes
    // drags again a little over 5 s later.
    const auto locks = ReadTrace(trace, "skill_lock");
    const auto unlocks = ReadTrace(trace, "skill_unlock");
    ASSERT_EQ(locks.size(), 3u);
    ASSERT_GE(unlocks.size(), 2u) << "the lightning's slot may still be reloading at the end";
    for (size_t k = 0; k < unlocks.size(); ++k) {
        EXPECT_EQ(locks[k].at("frame"), casts[k].at("frame"));
        EXPECT_EQ(unlocks[k].at("id"), locks[k].at("id"));
        const double reload = T(unlocks[k]) - T(locks[k]);
        EXPECT_GT(reload, kReloadSeconds);
        EXPECT_LT(reload, kReloadSeconds + 0.2);
    }
    const auto refused = ReadTrace(trace, "skill_refused");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].at("id"), kShield);
    EXPECT_EQ(refused[0].at("reason"), "reloading");
    EXPECT_GT(T(refused[0]), T(locks[0]));
    EXPECT_LT(T(refused[0]), T(unlocks[0]));

    // Two bombs (two lightning strikes) at the drop point, in the row of the monster under it;
    // each hurts that monster once, with the damage of its template, and only in that row.
    const auto strikes = ReadTrace(trace, "magic_strike");
    const auto impacts = ReadTrace(trace, "impact");
    const auto spawns = ReadTrace(trace, "spawn");
    struct Strike {
        const json& cast;
        const char* kind;
        const char* type;
        int damage;
    };
    const Strike kinds[] = {
        {casts[1], "bomb", "Single", StrikeDamage("templates/magic/bomb/Bomb.json")},
        {casts[2], "thunder", "MutilRow", StrikeDamage("templates/magic/lightning/Thunder.json")}};
    std::vector<int> rows;
    for (const Strike& s : kinds) {
        SCOPED_TRACE(s.kind);
        const int64_t frame = s.cast.at("frame").get<int64_t>();
        const int row = s.cast.at("row").get<int>();
        rows.push_back(row);
        const auto made = InFrame(strikes, frame);
        ASSERT_EQ(made.size(), 2u) << "an ordinary monster takes two";
        for (const json& m : made) {
            EXPECT_EQ(m.at("kind"), s.kind);
            EXPECT_EQ(m.at("row"), row);
            EXPECT_EQ(m.at("x"), s.cast.at("x"));
            EXPECT_EQ(m.at("y"), s.cast.at("y"));
        }
        const auto hits = InFrame(impacts, frame);
        ASSERT_EQ(hits.size(), 2u);
        for (const json& hit : hits) {
            EXPECT_EQ(hit.at("type"), s.type);
            EXPECT_EQ(hit.at("row"), row);
            EXPECT_EQ(hit.at("object"), "Walker");
            EXPECT_EQ(hit.at("damage"), s.damage);
        }
        // The monster under the drop is the latest one spawned (the bombs killed the first).
        const json* latest = nullptr;
        for (const json& spawn : spawns) {
            if (spawn.at("frame").get<int64_t>() < frame) {
                latest = &spawn;
            }
        }
        ASSERT_NE(latest, nullptr);
        EXPECT_EQ(latest->at("row"), row);
        int lost = 0;
        const auto damage = InFrame(ReadTrace(trace, "monster_damage"), frame);
        for (const json& d : damage) {
            lost += d.at("amount").get<int>();
        }
        EXPECT_EQ(lost, 2 * s.damage);
    }
    EXPECT_NE(rows[0], rows[1]) << "the two strikes fell in different rows";

    // The save: one item less of each cast item, the others as bought.
    for (int id = 0; id < kMagicItems; ++id) {
        const bool cast = id == kShield || id == kBomb || id == kLightning;
        EXPECT_EQ(ReadSavedInt(save, game::PlayerItemKey(id)), kOwnedAtStart - (cast ? 1 : 0))
            << "PlayerItem_" << id;
    }

    // What the screen showed.
    const PngImage barShot = PngImage::Load(bar);
    const PngImage lockShot = PngImage::Load(lock);
    ASSERT_TRUE(barShot.ok());
    ASSERT_TRUE(lockShot.ok());
    const double slotBefore = Brightness(barShot, kSlot0X, kSlot0Y, kSlotSize);
    const double slotReloading = Brightness(lockShot, kSlot0X, kSlot0Y, kSlotSize);
    EXPECT_GT(slotBefore, 150.0) << "the shield's light slot is shown";
    EXPECT_LT(slotReloading, slotBefore * 0.8) << "the reload overlay darkens the slot";

    const PngImage bombShot = PngImage::Load(bomb);
    ASSERT_TRUE(bombShot.ok());
    const double bx = casts[1].at("x").get<double>();
    const double by = casts[1].at("y").get<double>();
    EXPECT_GT(
        bombShot.Count(ScreenX(bx - 0.5), ScreenY(by + 0.5), ScreenX(bx + 0.5) - ScreenX(bx - 0.5),
                       ScreenY(by - 0.5) - ScreenY(by + 0.5), kBlastRed, 30),
        200)
        << "the blast at the drop point";
    const PngImage thunderShot = PngImage::Load(thunder);
    ASSERT_TRUE(thunderShot.ok());
    const double tx = casts[2].at("x").get<double>();
    const double ty = casts[2].at("y").get<double>();
    EXPECT_GT(thunderShot.Count(ScreenX(tx - 0.3), ScreenY(ty + 1.8),
                                ScreenX(tx + 0.3) - ScreenX(tx - 0.3),
                                ScreenY(ty + 0.2) - ScreenY(ty + 1.8), kBoltYellow, 40),
              300)
        << "the bolt above the drop point";

    for (const auto& [from, to] :
         std::vector<std::pair<std::string, std::string>>{{bar, "/tmp/magic_bar.png"},
                                                          {drag, "/tmp/magic_drag.png"},
                                                          {lock, "/tmp/magic_lock.png"},
                                                          {bomb, "/tmp/magic_bomb.png"},
                                                          {thunder, "/tmp/magic_thunder.png"}}) {
        std::error_code ec;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    }
}

// The side of the largest square of near-white pixels (every channel at least 235) in the shot.
int LargestNearWhiteSquare(const PngImage& shot) {
    const Rgba white{255, 255, 255};
    std::vector<int> above(static_cast<size_t>(shot.width()), 0);
    std::vector<int> row(above.size(), 0);
    int largest = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const auto i = static_cast<size_t>(x);
            if (!shot.Near(x, y, white, 20)) {
                row[i] = 0;
                continue;
            }
            const int left = x > 0 ? row[i - 1] : 0;
            const int aboveLeft = x > 0 ? above[i - 1] : 0;
            row[i] = 1 + std::min({left, above[i], aboveLeft});
            largest = std::max(largest, row[i]);
        }
        std::swap(above, row);
    }
    return largest;
}

// The lightning dropped on the Walker of row 3 by the script strikes in this frame (its first
// drawn frame); the frames around it are checked.
constexpr int64_t kThunderFrame = 4231;
constexpr int64_t kFramesBeforeThunder = 3;
constexpr int64_t kFramesAfterThunder = 6;
// A player saw a 90 px white square flash at the cast; the brightest plain patch of a sound
// strike (the flash's core) is under 30 px even at 2304 x 1296.
constexpr int kWhiteBlockSide = 60;

TEST_F(MagicBattleTest, NoWhiteBlockFlashesAroundTheLightningCastAtAnyWindowSize) {
    for (const char* window : {"1280x720", "1600x900", "2304x1296", "2340x1080", "1024x768"}) {
        SCOPED_TRACE(window);
        TempDir run;
        const std::string runSave = run.File("prefs.db");
        fs::copy_file(save, runSave);
        const std::string runTrace = run.File("trace.jsonl");
        std::vector<std::string> args = {
            "--headless", "--window",  window,
            "--level",    "3",         "--seed",
            "1",          "--seconds", std::to_string(kThunderShot + 1.0),
            "--input",    kScript,     "--trace",
            runTrace,     "--prefs",   runSave};
        std::vector<std::pair<int64_t, std::string>> shots;
        for (int64_t f = kThunderFrame - kFramesBeforeThunder;
             f <= kThunderFrame + kFramesAfterThunder; ++f) {
            shots.emplace_back(f, run.File("frame" + std::to_string(f) + ".png"));
            // Just before the frame's clock (frame N ends at N / 60 s).
            args.insert(args.end(),
                        {"--screenshot-at", std::to_string((static_cast<double>(f) - 0.25) / 60.0),
                         shots.back().second});
        }
        auto result = RunHedgerow(args);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const auto strikes = ReadTrace(runTrace, "magic_strike");
        ASSERT_EQ(strikes.size(), 4u) << "two bombs and two lightning strikes";
        EXPECT_EQ(strikes[2].at("kind"), "thunder");
        EXPECT_EQ(strikes[2].at("frame"), kThunderFrame) << "the frames checked are the cast's";
        for (const auto& [frame, path] : shots) {
            const PngImage shot = PngImage::Load(path);
            ASSERT_TRUE(shot.ok()) << path;
            EXPECT_LT(LargestNearWhiteSquare(shot), kWhiteBlockSide)
                << "a white block in frame " << frame << " (the cast is frame " << kThunderFrame
                << ")";
        }
        if (std::string(window) == "1600x900") {
            std::error_code ec;
            fs::copy_file(shots[kFramesBeforeThunder].second, "/tmp/magic_thunder_cast_frame.png",
                          fs::copy_options::overwrite_existing, ec);
        }
    }
}

}  // namespace

namespace {

const char* const kReloadScript = HEDGEROW_TEST_DATA "/e2e/magic_battle_reload.json";
constexpr int kRing = 1;
constexpr int kReload = 2;
constexpr int kAttack = 3;
constexpr int kCannonRow = 3;
constexpr double kReloadShot = 106.7;  // the reload effect at the cannon of row 3
constexpr double kReloadSeconds3 = 133.0;

int PlantDamage(int id) {
    const json plants = testing_support::ReadShippedJson("tables/DataPlants.json");
    for (const json& p : plants.at("plants")) {
        if (p.at("id").get<int>() == id) {
            return p.at("damage").get<int>();
        }
    }
    ADD_FAILURE() << "no plant " << id;
    return 0;
}

// Level 3 again: a SunShine planted in row 1 gets the rebirth ring and the attack buff; the
// cannon reload is refused on the loaded cannon of row 3, and once that cannon has fired at the
// Walker of its row, reloads it. The Walker of row 1 later kills the SunShine, which is reborn.
TEST_F(MagicBattleTest, TheRingAndTheBuffActOnAPlantAndTheReloadOnlyOnASpentCannon) {
    const std::string reload = dir.File("reload.png");
    auto run =
        RunHedgerow({"--headless", "--level", "3", "--seed", "1", "--seconds",
                     std::to_string(kReloadSeconds3), "--input", kReloadScript, "--trace", trace,
                     "--prefs", save, "--screenshot-at", std::to_string(kReloadShot), reload});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const json& line : ReadTrace(trace, "log")) {
        EXPECT_EQ(line.at("line").get<std::string>().find("Input script"), std::string::npos)
            << line.dump();
    }
    const auto play = ReadTrace(trace, "play_pressed");
    ASSERT_EQ(play.size(), 1u);
    EXPECT_EQ(play[0].at("magic"), json({kRing, kReload, kAttack}));

    const auto casts = ReadTrace(trace, "skill_cast");
    ASSERT_EQ(casts.size(), 3u);
    EXPECT_EQ(casts[0].at("id"), kRing);
    EXPECT_EQ(casts[0].at("target"), "SunShine");
    EXPECT_EQ(casts[1].at("id"), kAttack);
    EXPECT_EQ(casts[1].at("target"), "SunShine");
    EXPECT_EQ(casts[2].at("id"), kReload);
    EXPECT_EQ(casts[2].at("target"), "Cannon3");
    EXPECT_EQ(casts[2].at("row"), kCannonRow);

    // The buff: the plant's damage × 1.5, rounded, for 10 s, from the cast.
    const auto buffs = ReadTrace(trace, "buff");
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0].at("frame"), casts[1].at("frame"));
    EXPECT_EQ(buffs[0].at("kind"), "power");
    EXPECT_EQ(buffs[0].at("value").get<double>(), std::round(PlantDamage(0) * 1.5));

    // The reload: refused on the loaded cannon with the count kept, cast after its shot.
    const auto refused = ReadTrace(trace, "skill_refused");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].at("id"), kReload);
    EXPECT_EQ(refused[0].at("reason"), "loaded");
    const auto shots = ReadTrace(trace, "cannon_shot");
    ASSERT_GE(shots.size(), 1u);
    EXPECT_EQ(shots[0].at("row"), kCannonRow);
    EXPECT_GT(T(shots[0]), T(refused[0]));
    EXPECT_LT(T(shots[0]), T(casts[2]));
    const auto reloads = ReadTrace(trace, "cannon_reload");
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_EQ(reloads[0].at("row"), kCannonRow);
    EXPECT_NEAR(T(reloads[0]) - T(casts[2]), 0.3, 0.02) << "loaded 0.3 s after the item";
    for (const json& drag : ReadTrace(trace, "skill_drag")) {
        EXPECT_EQ(drag.at("count"), kOwnedAtStart) << "the refused reload kept the count";
    }

    // The ring: the plant dies and is reborn.
    const auto dead = ReadTrace(trace, "plant_dead");
    const auto reborn = ReadTrace(trace, "plant_rebirth");
    ASSERT_EQ(dead.size(), 1u);
    ASSERT_EQ(reborn.size(), 1u);
    EXPECT_EQ(reborn[0].at("name"), "SunShine");
    EXPECT_NEAR(T(reborn[0]) - T(dead[0]), 1.2, 0.02);

    for (int id = 0; id < kMagicItems; ++id) {
        const bool cast = id == kRing || id == kReload || id == kAttack;
        EXPECT_EQ(ReadSavedInt(save, game::PlayerItemKey(id)), kOwnedAtStart - (cast ? 1 : 0))
            << "PlayerItem_" << id;
    }
    ASSERT_TRUE(PngImage::Load(reload).ok());
    std::error_code ec;
    fs::copy_file(reload, "/tmp/magic_reload.png", fs::copy_options::overwrite_existing, ec);
}

}  // namespace

namespace {

// The auto-player chooses three of the items it owns and casts them through the skill bar while
// it wins the battle; every cast is paid from the save.
TEST_F(MagicBattleTest, TheAutoPlayerCastsTheItemsItOwnsAndWins) {
    auto run = RunHedgerow({"--headless", "--level", "3", "--seed", "1", "--seconds", "300",
                            "--autoplay", "--trace", trace, "--prefs", save});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto play = ReadTrace(trace, "play_pressed");
    ASSERT_EQ(play.size(), 1u);
    EXPECT_EQ(play[0].at("magic").size(), 3u);
    EXPECT_EQ(ReadTrace(trace, "victory").size(), 1u);
    const auto casts = ReadTrace(trace, "skill_cast");
    EXPECT_GE(casts.size(), 2u);
    std::vector<int> used(kMagicItems, 0);
    for (const json& cast : casts) {
        ++used.at(cast.at("id").get<size_t>());
    }
    for (int id = 0; id < kMagicItems; ++id) {
        EXPECT_EQ(ReadSavedInt(save, game::PlayerItemKey(id)), kOwnedAtStart - used[id])
            << "PlayerItem_" << id;
    }
}

}  // namespace
