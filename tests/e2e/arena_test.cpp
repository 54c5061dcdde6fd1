// The development arena (scenes/dev/Arena.json) run headless on the game's content and read back
// from its trace: every shooter kind kills monsters of its own row, the cannon of the row without
// plants fires once, the shielded monster's door wears through and falls before the monster
// itself is hurt, and the monsters that reach a plant strike it until it dies and then walk on
// over its freed cell. What stands where is read from the scene itself: plants are copies of
// their kind's template with their row in BaseOder, and the arena names its monsters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/BattleField.h"
#include "support/PngImage.h"
#include "support/RunProgram.h"
#include "support/TraceFile.h"

namespace {

using nlohmann::json;
using testing_support::PngImage;
using testing_support::ReadTrace;
using testing_support::Rgba;
using testing_support::RunHedgerow;
using testing_support::TempDir;
using testing_support::battle_field::kRowY;
using testing_support::battle_field::ScreenX;
using testing_support::battle_field::ScreenY;

constexpr double kArenaSeconds = 40.0;
// Screenshots every half second through the cannon's moment; the one right after its shot is
// looked at.
constexpr double kArenaFirstShot = 5.0;
constexpr double kArenaLastShot = 10.0;
constexpr double kArenaShotStep = 0.5;
// HealPlants: the plant is removed 1.1 s after the killing blow; MonterBase: a dead monster is
// reported (and removed) 2 s after its death.
constexpr double kArenaPlantRemoval = 1.1;
constexpr double kArenaDeathReport = 2.0;
// The longest attack animation of the monsters (the Brute's): a strike under way ends first.
constexpr double kArenaLongestStrike = 0.8 + 0.05;
constexpr double kArenaFrame = 1.0 / 60.0;
constexpr double kArenaTolerance = 0.02;  // a frame, and the trace's rounding to 1 ms

json ArenaReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

std::string ArenaContent() {
    return HEDGEROW_ASSETS_DIR;
}

double ArenaTime(const json& event) {
    return event.at("t").get<double>();
}

// The component of the given type in an object description, or null.
const json* ArenaComponent(const json& object, const std::string& type) {
    if (!object.contains("components")) {
        return nullptr;
    }
    for (const json& c : object.at("components")) {
        if (c.value("type", "") == type || c.value("component", "") == type) {
            return &c;
        }
    }
    return nullptr;
}

// What the scene puts in the arena.
struct ArenaLayout {
    struct PlantAt {
        std::string name;
        std::string kind;
        int row = 0;
        int damage = 0;
        int health = 0;
    };
    std::vector<PlantAt> plants;
    std::map<std::string, int> monsterRows;  // monster name -> row
    std::string shieldedMonster;
    int cannonBlastDamage = 0;

    std::set<std::string> KindsOfRow(int row) const {
        std::set<std::string> kinds;
        for (const PlantAt& p : plants) {
            if (p.row == row) {
                kinds.insert(p.kind);
            }
        }
        return kinds;
    }
    int RowOf(const std::string& monster) const {
        auto it = monsterRows.find(monster);
        return it == monsterRows.end() ? -1 : it->second;
    }
};

void ArenaCollect(const json& object, ArenaLayout& layout) {
    const std::string tmpl = object.value("template", "");
    const json* oder = ArenaComponent(object, "BaseOder");
    const int row = oder != nullptr ? oder->value("row", 0) : 0;
    const std::string plants = "templates/plants/";
    const std::string monsters = "templates/dev/monsters/";
    if (tmpl.rfind(plants, 0) == 0) {
        ArenaLayout::PlantAt plant;
        plant.name = object.value("name", "");
        plant.kind = tmpl.substr(plants.size(), tmpl.find('/', plants.size()) - plants.size());
        plant.row = row;
        if (const json* kind = ArenaComponent(object, plant.kind)) {
            plant.damage = kind->value("damagePerShoot", 0);
        }
        if (const json* health = ArenaComponent(object, "HealPlants")) {
            plant.health = health->value("basicHealth", 0);
        }
        layout.plants.push_back(plant);
    } else if (tmpl.rfind(monsters, 0) == 0) {
        const std::string name = object.value("name", "");
        layout.monsterRows[name] = row;
        if (tmpl == monsters + "Shielded.json") {
            layout.shieldedMonster = name;
        }
    }
    if (object.contains("children")) {
        for (const json& child : object.at("children")) {
            ArenaCollect(child, layout);
        }
    }
}

ArenaLayout ArenaReadLayout() {
    ArenaLayout layout;
    const json scene = ArenaReadJson(ArenaContent() + "/scenes/dev/Arena.json");
    for (const json& object : scene.at("objects")) {
        ArenaCollect(object, layout);
    }
    const json blast = ArenaReadJson(ArenaContent() + "/templates/effects/CannonBlast.json");
    if (const json* impact = ArenaComponent(blast, "BulletAutoDestroy")) {
        layout.cannonBlastDamage = impact->value("damage", 0);
    }
    return layout;
}

// Pixels of the rectangle in the warm colours of a burst and the shell's tip: strong red, or
// yellow (the grass and the monsters have neither).
int ArenaFirePixels(const PngImage& shot, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgba c = shot.At(x, y);
            const bool red = c.r > 200 && c.g < 110 && c.b < 110;
            const bool yellow = c.r > 220 && c.g > 180 && c.b < 110;
            count += (red || yellow) ? 1 : 0;
        }
    }
    return count;
}

class ArenaTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<TempDir>();
        layout_ = std::make_unique<ArenaLayout>(ArenaReadLayout());
        std::vector<std::string> args = {"--headless",
                                         "--content",
                                         ArenaContent(),
                                         "--scene",
                                         "dev/Arena",
                                         "--seed",
                                         "1",
                                         "--seconds",
                                         std::to_string(kArenaSeconds),
                                         "--trace",
                                         dir_->File("trace.jsonl"),
                                         "--prefs",
                                         dir_->File("prefs.db")};
        for (double t = kArenaFirstShot; t <= kArenaLastShot + 1e-9; t += kArenaShotStep) {
            args.push_back("--screenshot-at");
            args.push_back(std::to_string(t));
            args.push_back(ShotPath(t));
        }
        auto run = RunHedgerow(args);
        exitCode_ = run.exitCode;
        output_ = std::move(run.output);
    }
    static void TearDownTestSuite() {
        output_.clear();
        layout_.reset();
        dir_.reset();
    }

    static std::string ShotPath(double t) {
        return dir_->File("arena_" + std::to_string(static_cast<int>(std::lround(t * 10))) +
                          ".png");
    }
    static std::vector<json> Events(const std::string& ev = "") {
        return ReadTrace(dir_->File("trace.jsonl"), ev);
    }
    void SetUp() override { ASSERT_EQ(exitCode_, 0) << output_; }

    // One run for the whole suite.
    static inline std::unique_ptr<TempDir> dir_;
    static inline std::unique_ptr<ArenaLayout> layout_;
    static inline int exitCode_ = -1;
    static inline std::string output_;
};

TEST_F(ArenaTest, TheSceneHoldsEveryShooterKindARowWithoutPlantsAndAShieldedMonster) {
    const ArenaLayout& layout = *layout_;
    std::set<std::string> kinds;
    for (const auto& plant : layout.plants) {
        kinds.insert(plant.kind);
        EXPECT_GT(plant.damage, 0) << plant.name << " has its record's damage";
        EXPECT_GT(plant.health, 0) << plant.name << " has its record's health";
    }
    for (const char* kind : {"ArcherFlower", "BazokaSprout", "BellFlower", "BowGunFlower",
                             "DefFlower", "RoseGunner"}) {
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
    }
    int empty = 0;
    for (int row = 0; row < 5; ++row) {
        empty += layout.KindsOfRow(row).empty() ? 1 : 0;
    }
    EXPECT_EQ(empty, 1) << "one row is left to the cannon";
    EXPECT_FALSE(layout.shieldedMonster.empty());
    EXPECT_GT(layout.cannonBlastDamage, 0);

    const auto scene = Events("scene");
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0].at("name"), "dev/Arena");
    // Every message had its receiver, every animation name its animation.
    for (const json& e : Events("log")) {
        ADD_FAILURE() << e.dump();
    }
}

TEST_F(ArenaTest, EveryShooterKindKillsMonstersOfItsOwnRow) {
    const ArenaLayout& layout = *layout_;
    std::map<std::string, int> kills;
    int deaths = 0;
    for (const json& e : Events("monster_damage")) {
        if (e.at("health").get<int>() != 0) {
            continue;
        }
        ++deaths;
        const std::string monster = e.at("name");
        const int row = layout.RowOf(monster);
        ASSERT_GE(row, 0) << "a monster of the arena: " << monster;
        const int amount = e.at("amount").get<int>();
        // The killing blow comes from a plant of the monster's own row (its damage per attack)
        // or, in the row without plants, from the cannon's blast.
        std::vector<std::string> by;
        for (const auto& plant : layout.plants) {
            if (plant.row == row && plant.damage == amount) {
                by.push_back(plant.kind);
            }
        }
        if (layout.KindsOfRow(row).empty() && amount == layout.cannonBlastDamage) {
            by.push_back("cannon");
        }
        std::sort(by.begin(), by.end());
        by.erase(std::unique(by.begin(), by.end()), by.end());
        ASSERT_EQ(by.size(), 1u) << monster << " died of " << amount
                                 << ", which no single kind of its row deals";
        ++kills[by[0]];
    }
    for (const char* kind : {"ArcherFlower", "BazokaSprout", "BellFlower", "BowGunFlower",
                             "DefFlower", "RoseGunner", "cannon"}) {
        EXPECT_GE(kills[kind], 1) << kind << " killed nothing";
    }

    // Each death is reported once; the battle removes the monster 2 s later and counts it.
    const auto dead = Events("monster_dead");
    EXPECT_EQ(static_cast<int>(dead.size()), deaths);
    const auto counted = Events("death_counted");
    const auto removed = Events("monster_removed");
    int due = 0;
    for (const json& e : dead) {
        due += ArenaTime(e) + kArenaDeathReport <= kArenaSeconds - kArenaFrame ? 1 : 0;
    }
    EXPECT_EQ(static_cast<int>(counted.size()), due);
    ASSERT_EQ(removed.size(), counted.size());
    for (const json& r : removed) {
        auto d = std::find_if(dead.begin(), dead.end(),
                              [&](const json& x) { return x.at("name") == r.at("name"); });
        ASSERT_NE(d, dead.end());
        EXPECT_NEAR(ArenaTime(r) - ArenaTime(*d), kArenaDeathReport, kArenaTolerance);
    }
}

TEST_F(ArenaTest, ProjectilesOnlyHitMonstersOfTheirRow) {
    const ArenaLayout& layout = *layout_;
    const int shieldRow = layout.RowOf(layout.shieldedMonster);
    int hits = 0;
    std::set<std::string> styles;
    for (const json& e : Events("projectile_hit")) {
        const std::string target = e.at("target");
        const int row = target == "Shield" ? shieldRow : layout.RowOf(target);
        ASSERT_GE(row, 0) << e.dump();
        EXPECT_EQ(e.at("row").get<int>(), row) << e.dump();
        styles.insert(e.at("style").get<std::string>());
        ++hits;
    }
    EXPECT_GT(hits, 50);
    EXPECT_EQ(styles, (std::set<std::string>{"Basic", "Canon", "Link"}));
    // Impacts of plant damage only hurt monsters of their own row.
    for (const json& e : Events("impact")) {
        const std::string object = e.at("object");
        const int row = object == "Shield" ? shieldRow : layout.RowOf(object);
        EXPECT_EQ(e.at("row").get<int>(), row) << e.dump();
    }
}

TEST_F(ArenaTest, TheCannonOfTheRowWithoutPlantsFiresOnceAndClearsItsRow) {
    const ArenaLayout& layout = *layout_;
    int emptyRow = -1;
    for (int row = 0; row < 5; ++row) {
        if (layout.KindsOfRow(row).empty()) {
            emptyRow = row;
        }
    }
    ASSERT_GE(emptyRow, 0);
    const auto shots = Events("cannon_shot");
    ASSERT_EQ(shots.size(), 1u) << "one shot in all, however many monsters come";
    EXPECT_EQ(shots[0].at("row").get<int>(), emptyRow);
    EXPECT_TRUE(Events("cannon_reload").empty());
    const double shot = ArenaTime(shots[0]);

    // Every monster of that row dies of the cannon's blast, after the shot: the shell flies on
    // through the row and bursts at each of them.
    int rowMonsters = 0;
    for (const auto& [name, row] : layout.monsterRows) {
        rowMonsters += row == emptyRow ? 1 : 0;
    }
    int blasted = 0;
    for (const json& e : Events("monster_damage")) {
        if (layout.RowOf(e.at("name")) != emptyRow) {
            continue;
        }
        EXPECT_GT(ArenaTime(e), shot) << "nothing else hurts that row";
        EXPECT_EQ(e.at("amount").get<int>(), layout.cannonBlastDamage);
        EXPECT_EQ(e.at("health").get<int>(), 0);
        ++blasted;
    }
    EXPECT_EQ(blasted, rowMonsters);

    // The screenshot right after the shot: the shell and its bursts are in that row, left of
    // the middle of the lawn; the first screenshot, long before, shows nothing of the kind.
    double after = kArenaFirstShot;
    while (after < shot + 0.05 && after < kArenaLastShot) {
        after += kArenaShotStep;
    }
    ASSERT_GE(after, shot + 0.05) << "the shot comes within the screenshots' span";
    const PngImage before = PngImage::Load(ShotPath(kArenaFirstShot));
    const PngImage during = PngImage::Load(ShotPath(after));
    ASSERT_TRUE(before.ok() && during.ok());
    ASSERT_EQ(during.width(), 1280);
    const double y = kRowY[emptyRow];
    const int x0 = ScreenX(-2.6), x1 = ScreenX(0.6);
    const int y0 = ScreenY(y + 0.3), y1 = ScreenY(y - 0.3);
    EXPECT_LT(ArenaFirePixels(before, x0, y0, x1, y1), 20);
    EXPECT_GT(ArenaFirePixels(during, x0, y0, x1, y1), 100) << "shot at " << shot;
}

TEST_F(ArenaTest, TheShieldWearsThroughAndFallsBeforeTheMonsterIsHurt) {
    const ArenaLayout& layout = *layout_;
    const auto wear = Events("shield_wear");
    ASSERT_GE(wear.size(), 5u);
    // The pictures go from whole to almost gone, never back, as the points run out.
    int picture = 0;
    int value = 1 << 30;
    std::set<int> shown;
    for (size_t i = 0; i + 1 < wear.size(); ++i) {
        const json& e = wear[i];
        ASSERT_FALSE(e.at("picture").is_null()) << e.dump();
        EXPECT_GE(e.at("picture").get<int>(), picture);
        EXPECT_LT(e.at("value").get<int>(), value);
        picture = e.at("picture").get<int>();
        value = e.at("value").get<int>();
        shown.insert(picture);
        EXPECT_EQ(e.at("attachment"), "shield_" + std::to_string(picture));
    }
    EXPECT_EQ(shown, (std::set<int>{0, 1, 2, 3}));
    // Then it breaks: no picture.
    const json& broken = wear.back();
    EXPECT_TRUE(broken.value("broken", false)) << broken.dump();
    EXPECT_EQ(broken.at("attachment"), "");

    // The next hit switches the shield off, and only then is the monster itself hurt.
    const auto off = Events("shield_off");
    ASSERT_EQ(off.size(), 1u);
    EXPECT_GT(ArenaTime(off[0]), ArenaTime(broken));
    std::vector<double> hurt;
    for (const json& e : Events("monster_damage")) {
        if (e.at("name") == layout.shieldedMonster) {
            hurt.push_back(ArenaTime(e));
        }
    }
    ASSERT_FALSE(hurt.empty());
    EXPECT_GT(hurt.front(), ArenaTime(off[0]));
    // No hit reached the shield's part after it went off.
    for (const json& e : Events("impact")) {
        if (e.at("object") == "Shield") {
            EXPECT_LE(ArenaTime(e), ArenaTime(off[0])) << e.dump();
        }
    }
    bool dies = false;
    for (const json& e : Events("monster_dead")) {
        dies = dies || e.at("name") == layout.shieldedMonster;
    }
    EXPECT_TRUE(dies);
}

TEST_F(ArenaTest, MonstersStrikeAPlantUntilItDiesAndThenWalkOnOverItsCell) {
    const ArenaLayout& layout = *layout_;
    const auto deadPlants = Events("plant_dead");
    ASSERT_GE(deadPlants.size(), 1u);
    const std::string victim = deadPlants[0].at("name");
    const double death = ArenaTime(deadPlants[0]);
    auto plant = std::find_if(layout.plants.begin(), layout.plants.end(),
                              [&](const ArenaLayout::PlantAt& p) { return p.name == victim; });
    ASSERT_NE(plant, layout.plants.end());

    // Strike objects of monsters of the plant's row hit it until it has no health left; the
    // plant's health only goes down.
    int struck = 0;
    int health = plant->health;
    for (const json& e : Events()) {
        const std::string ev = e.at("ev");
        if (ev == "strike_hit" && e.at("plant") == victim) {
            EXPECT_EQ(e.at("row").get<int>(), plant->row);
            // Strikes go on while the plant wilts (its health ignores them) and end with it.
            EXPECT_LE(ArenaTime(e), death + kArenaPlantRemoval + kArenaTolerance);
            if (ArenaTime(e) <= death) {
                struck += e.at("damage").get<int>();
            }
        } else if (ev == "plant_damage" && e.at("name") == victim) {
            EXPECT_LE(ArenaTime(e), death) << "a dying plant takes no more damage";
            EXPECT_LE(e.at("health").get<int>(), health);
            health = e.at("health").get<int>();
        } else if (ev == "strike") {
            EXPECT_GE(layout.RowOf(e.at("name")), 0) << e.dump();
            EXPECT_EQ(e.at("row").get<int>(), layout.RowOf(e.at("name")));
        }
    }
    EXPECT_EQ(health, 0);
    EXPECT_GE(struck, plant->health);

    // The plant is removed 1.1 s after its death and its cell is free: the monsters that stood
    // at it and are still alive walk on (at once, or when the strike under way ends), and none
    // of them stops there again.
    std::set<std::string> standing;
    for (const json& e : Events("monster_state")) {
        const std::string name = e.at("name");
        if (layout.RowOf(name) != plant->row || ArenaTime(e) > death) {
            continue;
        }
        if (e.at("to") == "Idle") {
            standing.insert(name);
        } else {
            standing.erase(name);
        }
    }
    ASSERT_FALSE(standing.empty()) << "a monster stood at the plant when it died";
    int walkedOn = 0;
    for (const json& e : Events("monster_state")) {
        const std::string name = e.at("name");
        if (standing.count(name) == 0 || ArenaTime(e) <= death) {
            continue;
        }
        if (e.at("to") == "Walk") {
            ++walkedOn;
            EXPECT_GE(ArenaTime(e), death + kArenaPlantRemoval - kArenaTolerance) << name;
            EXPECT_LE(ArenaTime(e), death + kArenaPlantRemoval + kArenaLongestStrike) << name;
        }
        EXPECT_NE(e.at("to"), "Idle") << name << " found no other plant in its row";
    }
    EXPECT_GE(walkedOn, 1);
}

}  // namespace
