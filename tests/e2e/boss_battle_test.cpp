#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TraceFile.h"

namespace {

using testing_support::ReadTrace;
using testing_support::RunHedgerow;
using testing_support::TempDir;
using Events = std::vector<nlohmann::json>;
namespace fs = std::filesystem;

// The shipped gate boss's body and gate colliders: their half widths, in world units.
constexpr double kGateBossHalfWidth = 0.7 * 0.65 / 2.0;
constexpr double kGateHalfWidth = 0.4 * 0.65 / 2.0;
// A fireball flies for about 0.4 s from the mage's hand onto the plant it stands at.
constexpr int kFireballLeastFlightFrames = 10;

// What a trace of one battle holds, read once.
struct BossBattle {
    std::string trace;
    // Hands the path to ReadTrace on each call, so a check that needs a list more than once keeps
    // it in a local.
    Events Of(const std::string& ev) const { return ReadTrace(trace, ev); }
};

// A shipped level that ends with a boss, played by the bot with a fixed seed.
struct BossLevelCase {
    const char* name;
    int level;
    const char* boss;  // the boss's name in the trace
    int damage;        // its record's damage
    std::function<void(const BossBattle&)> attacks;
    int seed = 1;
    const char* strategy = "sound";
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name;
// without it a failure would show the struct's raw bytes.
void PrintTo(const BossLevelCase& c, std::ostream* os) {
    *os << c.name;
}

// A walker's blows: weapon contacts and the strikes they make, with the record's damage.
void ExpectWeaponBlows(const BossBattle& battle, int damage) {
    EXPECT_FALSE(battle.Of("weapon_hit").empty());
    int bossStrikes = 0;
    for (const auto& hit : battle.Of("strike_hit")) {
        // Strikes with other damage are passed over rather than failed, since the boss need not be
        // the only one that strikes.
        bossStrikes += hit.at("damage") == damage ? 1 : 0;
    }
    EXPECT_GT(bossStrikes, 0) << "the weapon's strikes carry the boss's damage";
}

// Every attack of the walker strikes a plant before its next attack or its death: no swing at
// nothing while a plant keeps it standing.
void ExpectEveryBlowStrikes(const BossBattle& battle, const std::string& boss) {
    std::vector<int64_t> ends;
    for (const auto& attack : battle.Of("boss_attack")) {
        ends.push_back(attack.at("frame").get<int64_t>());
    }
    const Events dead = battle.Of("boss_dead");
    ends.push_back(dead.empty() ? INT64_MAX : dead[0].at("frame").get<int64_t>());
    const Events attacks = battle.Of("boss_attack");
    const Events hits = battle.Of("weapon_hit");
    for (size_t k = 0; k < attacks.size(); ++k) {
        ASSERT_EQ(attacks[k].at("name"), boss);
        const int64_t from = ends[k];
        const int64_t to = ends[k + 1];
        const auto held = static_cast<int64_t>(attacks[k].at("hold").get<double>() * 60.0);
        if (to - from < held) {
            continue;  // the boss died during this swing
        }
        bool struck = false;
        for (const auto& hit : hits) {
            const int64_t at = hit.at("frame").get<int64_t>();
            struck = struck || (at > from && at <= to);
        }
        EXPECT_TRUE(struck) << "attack " << k << " (" << attacks[k].at("anim") << ") at frame "
                            << from << " struck nothing";
    }
}

void ExpectSkillMode(const BossBattle& battle, int damage) {
    ExpectWeaponBlows(battle, damage);
    const Events attacks = battle.Of("boss_attack");
    // Guards the indexes below: attacks 0, 1 and 2 must be plain and attack 3 the skill, so four
    // events are the least that can be judged.
    ASSERT_GE(attacks.size(), 4u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(attacks[k].at("anim"), "attack") << k;
    }
    EXPECT_EQ(attacks[3].at("anim"), "skill") << "the fourth attack is the skill";
    const Events mode = battle.Of("boss_skill_mode");
    ASSERT_FALSE(mode.empty());
    EXPECT_EQ(mode[0].at("on"), true);
}

void ExpectGatesAndATeleport(const BossBattle& battle, const std::string& boss) {
    ASSERT_EQ(battle.Of("boss_cast").size(), 1u) << "one cast per life";
    const Events gates = battle.Of("gate_open");
    ASSERT_EQ(gates.size(), 2u);
    EXPECT_EQ(gates[0].at("type"), "In");
    EXPECT_EQ(gates[1].at("type"), "Out");
    EXPECT_EQ(gates[0].at("row"), gates[1].at("row"));
    EXPECT_NEAR(gates[0].at("x").get<double>() - gates[1].at("x").get<double>(), 3.0, 1e-4);
    EXPECT_NEAR(gates[1].at("t").get<double>() - gates[0].at("t").get<double>(), 0.3, 0.02);
    bool monster = false;
    const double entryX = gates[0].at("x").get<double>();
    for (const auto& moved : battle.Of("teleport")) {
        EXPECT_EQ(moved.at("row"), gates[0].at("row"));
        EXPECT_NEAR(moved.at("toX").get<double>(), gates[1].at("x").get<double>(), 1e-4);
        monster = monster || moved.at("name") != boss;
        if (moved.at("name") == boss) {
            // Its body walked into the gate; its staff swinging over it moves nothing.
            EXPECT_LE(moved.at("fromX").get<double>() - entryX,
                      kGateBossHalfWidth + kGateHalfWidth + 0.01)
                << "the boss was moved before its body reached its entry gate";
        }
    }
    EXPECT_TRUE(monster) << "a monster walked into the entry gate and came out of the exit";
}

// Each fireball flies from the mage's hand before it comes down on a plant.
void ExpectFireballsFly(const BossBattle& battle) {
    const Events thrown = battle.Of("fireball");
    const Events burnt = battle.Of("fireball_explode");
    EXPECT_FALSE(thrown.empty());
    EXPECT_FALSE(burnt.empty()) << "a fireball burnt a plant";
    for (const auto& ball : thrown) {
        for (const auto& blast : burnt) {
            if (blast.at("frame") >= ball.at("frame")) {
                EXPECT_GE(blast.at("frame").get<int64_t>() - ball.at("frame").get<int64_t>(),
                          kFireballLeastFlightFrames)
                    << "thrown at frame " << ball.at("frame");
                EXPECT_LT(blast.at("x").get<double>(), ball.at("x").get<double>() - 0.2);
                break;
            }
        }
    }
}

void ExpectFireMagicAndFireballs(const BossBattle& battle, int damage) {
    const Events attacks = battle.Of("boss_attack");
    ASSERT_FALSE(attacks.empty());
    EXPECT_EQ(attacks[0].at("skill"), 1) << "the first attack of a full mage is fire magic";
    const Events magic = battle.Of("fire_magic");
    ASSERT_GE(magic.size(), 7u);
    // The first chain: seven, 0.3 s apart.
    for (size_t k = 1; k < 7; ++k) {
        EXPECT_NEAR(magic[k].at("t").get<double>() - magic[k - 1].at("t").get<double>(), 0.3, 0.02);
    }
    for (const auto& e : magic) {
        EXPECT_EQ(e.at("damage"), damage);
    }
    ExpectFireballsFly(battle);
    EXPECT_EQ(battle.Of("boss_registered").size(), 1u);
}

// Holds no state; it only ties the parameter type to the tests.
class BossLevelTest : public ::testing::TestWithParam<BossLevelCase> {};

TEST_P(BossLevelTest, TheBotBeatsTheBossAndWins) {
    const BossLevelCase& c = GetParam();
    TempDir dir;
    BossBattle battle{dir.File("trace.jsonl")};
    auto run = RunHedgerow({"--headless", "--autoplay", "--autoplay-strategy", c.strategy,
                            "--level", std::to_string(c.level), "--seed", std::to_string(c.seed),
                            "--prefs", dir.File("prefs.db"), "--trace", battle.trace});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const Events spawned = battle.Of("boss_spawn");
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].at("name"), c.boss);
    EXPECT_EQ(spawned[0].at("damage"), c.damage);
    c.attacks(battle);

    const Events dead = battle.Of("boss_dead");
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(dead[0].at("name"), c.boss);
    const Events removed = battle.Of("boss_removed");
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_NEAR(removed[0].at("t").get<double>() - dead[0].at("t").get<double>(), 2.0, 0.02);
    bool counted = false;
    for (const auto& e : battle.Of("death_counted")) {
        counted = counted || e.at("frame") == removed[0].at("frame");
    }
    EXPECT_TRUE(counted) << "the boss's death counts towards the wave";
    EXPECT_EQ(battle.Of("victory").size(), 1u);
    EXPECT_TRUE(battle.Of("defeat").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BossLevelTest,
    ::testing::Values(BossLevelCase{"BossBoCapOnLevel5", 5, "BossBoCap", 60,
                                    [](const BossBattle& b) {
                                        ExpectSkillMode(b, 60);
                                        ExpectEveryBlowStrikes(b, "BossBoCap");
                                    }},
                      BossLevelCase{"BossGiaoOnLevel7", 7, "BossGiao", 70,
                                    [](const BossBattle& b) {
                                        ExpectSkillMode(b, 70);
                                        ExpectEveryBlowStrikes(b, "BossGiao");
                                    }},
                      BossLevelCase{"BossMotMatOnLevel8", 8, "BossMotMat", 80,
                                    [](const BossBattle& b) {
                                        ExpectWeaponBlows(b, 80);
                                        for (const auto& a : b.Of("boss_attack")) {
                                            EXPECT_EQ(a.at("anim"), "attack");
                                        }
                                    }},
                      BossLevelCase{"BossLuoiHaiOnLevel10", 10, "BossLuoiHai", 60,
                                    [](const BossBattle& b) {
                                        ExpectGatesAndATeleport(b, "BossLuoiHai");
                                        ExpectWeaponBlows(b, 60);
                                    },
                                    3},
                      BossLevelCase{
                          "BossPhapSuOnLevel12", 12, "BossPhapSu", 50,
                          [](const BossBattle& b) { ExpectFireMagicAndFireballs(b, 50); }},
                      // The level's preview of its monsters registers a mage of its own.
                      BossLevelCase{"BossPhapSuOnLevel20", 20, "BossPhapSu", 50,
                                    [](const BossBattle& b) { ExpectFireballsFly(b); }},
                      // The naive bot leaves a lone plant in the ogre's row: it goes into skill
                      // mode standing at it with nothing one cell further on.
                      BossLevelCase{"BossBoCapAtALonePlantOnLevel5", 5, "BossBoCap", 60,
                                    [](const BossBattle& b) {
                                        ExpectEveryBlowStrikes(b, "BossBoCap");
                                        bool skill = false;
                                        for (const auto& a : b.Of("boss_attack")) {
                                            skill = skill || a.at("skill") == 1;
                                        }
                                        EXPECT_TRUE(skill) << "it went into skill mode";
                                    },
                                    6, "naive"}),
    [](const ::testing::TestParamInfo<BossLevelCase>& info) { return info.param.name; });

// The naive bot leaves the gate boss nothing to fight after its cast: it walks on into its own
// entry gate, which takes it only once its body is there, never for its staff swinging over it.
TEST(GateBossBattleTest, TheGateBossGoesThroughItsGateOnlyWithItsBody) {
    TempDir dir;
    BossBattle battle{dir.File("trace.jsonl")};
    auto run =
        RunHedgerow({"--headless", "--autoplay", "--autoplay-strategy", "naive", "--level", "10",
                     "--seed", "4", "--prefs", dir.File("prefs.db"), "--trace", battle.trace});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Events gates = battle.Of("gate_open");
    ASSERT_EQ(gates.size(), 2u);
    const double entryX = gates[0].at("x").get<double>();
    int bossMoves = 0;
    for (const auto& moved : battle.Of("teleport")) {
        if (moved.at("name") != "BossLuoiHai") {
            continue;
        }
        ++bossMoves;
        EXPECT_LE(moved.at("fromX").get<double>() - entryX,
                  kGateBossHalfWidth + kGateHalfWidth + 0.01)
            << "moved at x " << moved.at("fromX") << " before its body reached the gate at "
            << entryX;
    }
    EXPECT_EQ(bossMoves, 1) << "its body walked into the gate";
}

// A copy of the shipped content made of hard links: a file is replaced, never written through.
class BossContentCopy {
  public:
    BossContentCopy() {
        std::error_code linked;
        fs::copy(HEDGEROW_ASSETS_DIR, root(),
                 fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
        if (linked) {
            fs::remove_all(root());
            fs::copy(HEDGEROW_ASSETS_DIR, root(), fs::copy_options::recursive);
        }
    }
    std::string root() const { return dir_.File("assets"); }
    // Replaces the first `from` in the file with `to`; false when it is not there.
    bool Replace(const std::string& path, const std::string& from, const std::string& to) const {
        const fs::path full = root() + "/" + path;
        std::ostringstream text;
        text << std::ifstream(full, std::ios::binary).rdbuf();
        std::string content = text.str();
        const size_t at = content.find(from);
        if (at == std::string::npos) {
            return false;
        }
        content.replace(at, from.size(), to);
        fs::remove(full);
        std::ofstream(full, std::ios::binary) << content;
        return true;
    }

  private:
    TempDir dir_;
};

// The ogre's skill as it was: the lunge carries the slam 0.7 units past the plant it stands at.
TEST(BossContentTest, ValidateRefusesAWalkerWhoseSkillSwingMissesItsStop) {
    BossContentCopy copy;
    ASSERT_TRUE(copy.Replace("figures/bosses/BossOgre.json",
                             "{\"time\": 0.54, \"x\": -0.08, \"y\": 0},\n"
                             "            {\"time\": 0.6, \"x\": -0.08, \"y\": 0}",
                             "{\"time\": 0.54, \"x\": -1.08, \"y\": 0},\n"
                             "            {\"time\": 0.6, \"x\": -1.08, \"y\": 0}"));
    const auto run = RunHedgerow({"--validate", "--content", copy.root()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(
        run.output.find("templates/bosses/BossBoCap.json:12:33: components[0].attackAnims[1]: "
                        "the weapon's swing in \"skill\" never strikes a plant whose near "
                        "side stands 0.55 ahead of the boss"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("1 problem in the content of"), std::string::npos) << run.output;
}

TEST(BossContentTest, TheShippedBossesPassTheCheck) {
    const auto run = RunHedgerow({"--validate"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
