/*
 * Plays five shipped boss levels headless with the autoplay bot and seed 1, then judges each
 * battle only by the events in its trace. One row per level gives the boss's name, its damage and
 * a callback with that boss's own checks. The shared test body runs the game to its end, checks
 * the spawn, passes the trace to the callback, then checks death, removal and victory. The helpers
 * rely on the order of events in the trace and on their "t" times, which are compared with a small
 * tolerance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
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
    // Called between the spawn checks and the death checks. An ASSERT that fails inside it returns
    // from that helper only, so the test body still goes on to the death checks.
    std::function<void(const BossBattle&)> attacks;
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
    // Exactly two gates, the entry first; the comparisons below index both.
    ASSERT_EQ(gates.size(), 2u);
    EXPECT_EQ(gates[0].at("type"), "In");
    EXPECT_EQ(gates[1].at("type"), "Out");
    EXPECT_EQ(gates[0].at("row"), gates[1].at("row"));
    // The difference is signed: the entry gate has the larger x. With the entry at 7.5 the exit
    // must be at 4.5.
    EXPECT_NEAR(gates[0].at("x").get<double>() - gates[1].at("x").get<double>(), 3.0, 1e-4);
    EXPECT_NEAR(gates[1].at("t").get<double>() - gates[0].at("t").get<double>(), 0.3, 0.02);
    bool monster = false;
    // Each teleport must keep to the gates' row and land at the exit. The flag then asks that at
    // least one of those moved was not the boss itself.
    for (const auto& moved : battle.Of("teleport")) {
        EXPECT_EQ(moved.at("row"), gates[0].at("row"));
        EXPECT_NEAR(moved.at("toX").get<double>(), gates[1].at("x").get<double>(), 1e-4);
        monster = monster || moved.at("name") != boss;
    }
    EXPECT_TRUE(monster) << "a monster walked into the entry gate and came out of the exit";
}

void ExpectFireMagicAndFireballs(const BossBattle& battle, int damage) {
    const Events attacks = battle.Of("boss_attack");
    ASSERT_FALSE(attacks.empty());
    EXPECT_EQ(attacks[0].at("skill"), 1) << "the first attack of a full mage is fire magic";
    const Events magic = battle.Of("fire_magic");
    // The loop below reads up to index 6, which takes seven events and gives six gaps.
    ASSERT_GE(magic.size(), 7u);
    // The first chain: seven, 0.3 s apart.
    for (size_t k = 1; k < 7; ++k) {
        EXPECT_NEAR(magic[k].at("t").get<double>() - magic[k - 1].at("t").get<double>(), 0.3, 0.02);
    }
    // The damage is checked on the later chains too, not just on the first seven.
    for (const auto& e : magic) {
        EXPECT_EQ(e.at("damage"), damage);
    }
    EXPECT_FALSE(battle.Of("fireball").empty());
    EXPECT_FALSE(battle.Of("fireball_explode").empty()) << "a fireball burnt a plant";
    EXPECT_EQ(battle.Of("boss_registered").size(), 1u);
}

// Holds no state; it only ties the parameter type to the tests.
class BossLevelTest : public ::testing::TestWithParam<BossLevelCase> {};

TEST_P(BossLevelTest, TheBotBeatsTheBossAndWins) {
    const BossLevelCase& c = GetParam();
    TempDir dir;
    BossBattle battle{dir.File("trace.jsonl")};
    auto run =
        RunHedgerow({"--headless", "--autoplay", "--level", std::to_string(c.level), "--seed", "1",
                     "--prefs", dir.File("prefs.db"), "--trace", battle.trace});
    // A run that failed leaves no battle worth judging, so the test stops here and shows the
    // game's output.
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
    // The boss stays for two seconds after dying: dead at 95.00, it must be removed between 94.98
    // + 2 and 95.02 + 2.
    EXPECT_NEAR(removed[0].at("t").get<double>() - dead[0].at("t").get<double>(), 2.0, 0.02);
    bool counted = false;
    for (const auto& e : battle.Of("death_counted")) {
        // The count is tied to the frame of the removal, not to the frame of the death two seconds
        // earlier.
        counted = counted || e.at("frame") == removed[0].at("frame");
    }
    EXPECT_TRUE(counted) << "the boss's death counts towards the wave";
    EXPECT_EQ(battle.Of("victory").size(), 1u);
    EXPECT_TRUE(battle.Of("defeat").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BossLevelTest,
    ::testing::Values(BossLevelCase{"BossBoCapOnLevel5", 5, "BossBoCap", 60,
                                    [](const BossBattle& b) { ExpectSkillMode(b, 60); }},
                      BossLevelCase{"BossGiaoOnLevel7", 7, "BossGiao", 70,
                                    [](const BossBattle& b) { ExpectSkillMode(b, 70); }},
                      BossLevelCase{"BossMotMatOnLevel8", 8, "BossMotMat", 80,
                                    [](const BossBattle& b) {
                                        ExpectWeaponBlows(b, 80);
                                        // An attack list with nothing in it would pass this loop,
                                        // so the weapon check above is what proves that the boss
                                        // fought.
                                        for (const auto& a : b.Of("boss_attack")) {
                                            EXPECT_EQ(a.at("anim"), "attack");
                                        }
                                    }},
                      BossLevelCase{"BossLuoiHaiOnLevel10", 10, "BossLuoiHai", 60,
                                    [](const BossBattle& b) {
                                        ExpectGatesAndATeleport(b, "BossLuoiHai");
                                        ExpectWeaponBlows(b, 60);
                                    }},
                      BossLevelCase{
                          "BossPhapSuOnLevel12", 12, "BossPhapSu", 50,
                          [](const BossBattle& b) { ExpectFireMagicAndFireballs(b, 50); }}),
    [](const ::testing::TestParamInfo<BossLevelCase>& info) { return info.param.name; });

}  // namespace
