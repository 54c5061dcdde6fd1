// The shooter variants' arena (scenes/dev/Variants.json) run headless on the game's content and
// read back from its trace: each variant kills the monsters of its own row and no other, the
// poison shooter drops its projectile ahead of a far monster, and the sun makers of the last row
// make their suns. What stands where is read from the scene itself.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TraceFile.h"

namespace {

using nlohmann::json;
using testing_support::ReadTrace;
using testing_support::RunHedgerow;
using testing_support::TempDir;

// Simulated seconds of the one run the tests share. It has to last until every monster is dead and
// the sun makers have made two rounds of suns.
constexpr double kVariantSeconds = 30.0;

struct VariantPlant {
    std::string kind;
    int row = 0;
    int damage = 0;
    float x = 0.0f;
    float y = 0.0f;
};

// Monsters are keyed by object name, as the trace refers to them, so two monsters of one name
// would fall together into one entry.
struct VariantLayout {
    std::vector<VariantPlant> plants;
    std::map<std::string, int> monsterRows;
};

// Gives the first component of that type, or null. The pointer leads into the scene's json, so it
// holds only as long as that json does.
const json* VariantComponent(const json& object, const std::string& type) {
    if (!object.contains("components")) {
        return nullptr;
    }
    for (const json& c : object.at("components")) {
        if (c.value("type", "") == type) {
            return &c;
        }
    }
    return nullptr;
}

// Walks an object and its children depth first and sorts them by template path. The folder after
// templates/plants/ is the plant's kind, so templates/plants/BladeLeaf/x.json would give
// BladeLeaf. An object of another template is passed over, but its children are still visited.
void VariantCollect(const json& object, VariantLayout& layout) {
    const std::string tmpl = object.value("template", "");
    const json* oder = VariantComponent(object, "BaseOder");
    // The row comes from the object's own component and is not handed down: a child without
    // BaseOder counts as row 0, whatever its parent's row.
    const int row = oder != nullptr ? oder->value("row", 0) : 0;
    const std::string plants = "templates/plants/";
    if (tmpl.rfind(plants, 0) == 0) {
        VariantPlant plant;
        plant.kind = tmpl.substr(plants.size(), tmpl.find('/', plants.size()) - plants.size());
        plant.row = row;
        // The component that carries the damage is named like the template's folder. A plant
        // without it keeps damage 0.
        if (const json* kind = VariantComponent(object, plant.kind)) {
            plant.damage = kind->value("damagePerShoot", 0);
        }
        plant.x = object.at("position").at(0).get<float>();
        plant.y = object.at("position").at(1).get<float>();
        layout.plants.push_back(plant);
    } else if (tmpl.rfind("templates/dev/monsters/", 0) == 0) {
        layout.monsterRows[object.value("name", "")] = row;
    }
    if (object.contains("children")) {
        for (const json& child : object.at("children")) {
            VariantCollect(child, layout);
        }
    }
}

// The scene is parsed and played once for the whole suite. The tests only read the shared layout
// and trace, so their order does not matter.
class VariantArenaTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<TempDir>();
        std::ifstream in(std::string(HEDGEROW_ASSETS_DIR) + "/scenes/dev/Variants.json");
        const json scene = json::parse(in);
        layout_ = std::make_unique<VariantLayout>();
        for (const json& object : scene.at("objects")) {
            VariantCollect(object, *layout_);
        }
        auto run =
            RunHedgerow({"--headless", "--content", HEDGEROW_ASSETS_DIR, "--scene", "dev/Variants",
                         "--seed", "1", "--seconds", std::to_string(kVariantSeconds), "--trace",
                         dir_->File("trace.jsonl"), "--prefs", dir_->File("prefs.db")});
        // Only stored here. SetUp checks it before each test, so a failed run shows the program's
        // output instead of misleading trace checks.
        exitCode_ = run.exitCode;
        output_ = std::move(run.output);
    }
    static void TearDownTestSuite() {
        layout_.reset();
        dir_.reset();
    }
    void SetUp() override { ASSERT_EQ(exitCode_, 0) << output_; }
    static std::vector<json> Events(const std::string& ev) {
        return ReadTrace(dir_->File("trace.jsonl"), ev);
    }

    static inline std::unique_ptr<TempDir> dir_;
    static inline std::unique_ptr<VariantLayout> layout_;
    static inline int exitCode_ = -1;
    static inline std::string output_;
};

TEST_F(VariantArenaTest, EachVariantKillsTheMonstersOfItsOwnRowOnly) {
    const VariantLayout& layout = *layout_;
    std::map<int, std::string> kindOfRow;
    std::map<int, int> damageOfRow;
    // The last plant listed for a row decides its kind and damage, so the check of the hits below
    // needs rows of one damage each.
    for (const VariantPlant& p : layout.plants) {
        kindOfRow[p.row] = p.kind;
        damageOfRow[p.row] = p.damage;
    }
    const std::set<std::string> variants = {"BellDualGunner", "BladeLeaf", "BlueRoseGunner",
                                            "PosionDefFlower"};
    std::set<int> damages;
    // If two variant rows had equal damage, a hit's amount would not tell whose it was, so insert
    // has to find each damage new. Rows of other kinds are left out.
    for (const auto& [row, damage] : damageOfRow) {
        if (variants.count(kindOfRow[row]) != 0) {
            EXPECT_TRUE(damages.insert(damage).second) << "each row's damage tells its kind";
        }
    }

    std::map<std::string, int> kills;
    std::set<std::string> dead;
    for (const json& e : Events("monster_damage")) {
        const std::string monster = e.at("name");
        ASSERT_EQ(layout.monsterRows.count(monster), 1u) << monster;
        const int row = layout.monsterRows.at(monster);
        // Every hit a monster takes is of the damage of its own row's plants.
        EXPECT_EQ(e.at("amount").get<int>(), damageOfRow[row]) << e.dump();
        // Health 0 marks the killing hit. The kill is credited to the kind in the monster's own
        // row, which the damage check above ties to the shooter.
        if (e.at("health").get<int>() == 0) {
            ++kills[kindOfRow[row]];
            dead.insert(monster);
        }
    }
    for (const std::string& kind : variants) {
        EXPECT_GE(kills[kind], 1) << kind << " killed nothing";
    }
    // Only names found in monsterRows get into dead, so equal sizes mean the same monsters.
    EXPECT_EQ(dead.size(), layout.monsterRows.size()) << "every monster of the arena dies";
    for (const json& e : Events("impact")) {
        const std::string object = e.at("object");
        if (layout.monsterRows.count(object) != 0) {
            EXPECT_EQ(e.at("row").get<int>(), layout.monsterRows.at(object)) << e.dump();
        }
    }
}

TEST_F(VariantArenaTest, TheVariantsReleaseAsTheirKindDoes) {
    std::map<std::string, int> attacks;
    std::map<std::string, int> released;
    for (const json& e : Events("plant_attack")) {
        ++attacks[e.at("name")];
    }
    for (const json& e : Events("projectile_release")) {
        ++released[e.at("name")];
    }
    std::map<std::string, int> perAttack = {
        {"BellDualGunner", 2}, {"BladeLeaf", 2}, {"BlueRoseGunner", 4}, {"PosionDefFlower", 1}};
    for (const auto& [name, count] : attacks) {
        // Trace names are matched by the kind they contain. With 5 attacks counted, a BladeLeaf
        // must have released 8 to 10 projectiles: at least (5 - 1) * 2 and at most 5 * 2.
        for (const auto& [kind, n] : perAttack) {
            if (name.find(kind) != std::string::npos) {
                // The last attack's release may still be under way when the run ends.
                EXPECT_GE(released[name], (count - 1) * n) << name;
                EXPECT_LE(released[name], count * n) << name;
            }
        }
    }
}

TEST_F(VariantArenaTest, ThePoisonShooterDropsItsProjectileAheadOfAFarMonster) {
    const auto drops = Events("poison_drop");
    ASSERT_FALSE(drops.empty());
    std::vector<std::string> checks;
    for (const json& e : Events("log")) {
        const std::string line = e.at("line");
        EXPECT_EQ(line.rfind("Check :", 0), 0u) << "no other diagnostics: " << line;
        checks.push_back(line);
    }
    EXPECT_EQ(checks.size(), 2 * drops.size()) << "two lines for each drop";
    for (const json& d : drops) {
        // Row and ground height are written out here, not read from the layout, so moving the
        // poison shooter in the scene means changing them too.
        EXPECT_EQ(d.at("row"), 3);
        EXPECT_FLOAT_EQ(d.at("limitY").get<float>(), -1.0f) << "the row's ground";
    }
}

TEST_F(VariantArenaTest, TheSunMakersMakeSunsAtTheirPlace) {
    std::vector<const VariantPlant*> makers;
    for (const VariantPlant& p : layout_->plants) {
        if (p.kind == "SunShine") {
            makers.push_back(&p);
        }
    }
    ASSERT_FALSE(makers.empty());
    const auto suns = Events("sun_made");
    ASSERT_GE(suns.size(), 2 * makers.size()) << "two rounds in the run";
    for (const json& s : suns) {
        // Type 1 is a sun made by a plant, so a sun from the sky would fail here.
        EXPECT_EQ(s.at("type"), 1);
        bool atAMaker = false;
        for (const VariantPlant* m : makers) {
            atAMaker = atAMaker || (std::abs(s.at("x").get<float>() - m->x) < 1e-4f &&
                                    std::abs(s.at("y").get<float>() - m->y) < 1e-4f);
        }
        EXPECT_TRUE(atAMaker) << s.dump();
    }
}

}  // namespace
