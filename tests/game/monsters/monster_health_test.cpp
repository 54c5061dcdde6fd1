/*
 * Checks how hits lower a monster's health and what its death sets off. Hits go into TakenDamage
 * on the health component, either directly or through a child Body that passes them to the root
 * two levels up, and the outcome is read from the component's fields and from the traced events.
 * Two fake boss components, registered as Boss and BossKind, show who is told of a death and in
 * which order. Everything happens through direct calls, so no test here steps a frame.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/data/Reflect.h"
#include "game/monsters/Body.h"
#include "monster_fixture.h"

namespace monster_health_test {

using game::Body;
using game::MonterBase;
using game::MonterHealth;
using game::MonterState;
using monster_testing::MonsterTest;
using monster_testing::Record;

using MonterHealthTest = MonsterTest;

// One hit on a monster of 100 health. The damage is a float while health is an int, so the cases
// sit around the points where dropping the fraction matters.
struct HitCase {
    const char* name;
    float damage;
    int left;
    bool dies;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HitCase; without it a failing case is printed as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class MonterHitTest : public MonsterTest, public ::testing::WithParamInterface<HitCase> {};

// The fraction is dropped from the damage before it is subtracted: 40.99 counts as 40 and leaves
// 60, and 99.9 counts as 99 and leaves the monster alive with 1. The monster never gets SetWalk,
// so a survivor is still in state None.
TEST_P(MonterHitTest, TakesTheTruncatedDamageAndDiesAtZero) {
    const HitCase& c = GetParam();
    engine::GameObject& monster = MakeMonster(2, {6, 0, 0});
    monster.GetComponent<MonterBase>()->SetData(Record(1.0f, 0.5f, 100));
    auto& health = *monster.GetComponent<MonterHealth>();
    health.TakenDamage(c.damage);
    EXPECT_EQ(health.currentHealth, c.left);
    EXPECT_EQ(health.isDead, c.dies);
    EXPECT_EQ(monster.GetComponent<MonterBase>()->state,
              c.dies ? MonterState::Dead : MonterState::None);
    // A hit that takes nothing off, such as 0 or 0.9, is still traced once.
    const auto damage = Events("monster_damage");
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0]["health"], c.left);
}

INSTANTIATE_TEST_SUITE_P(MonterHits, MonterHitTest,
                         ::testing::Values(HitCase{"nothing", 0.0f, 100, false},
                                           HitCase{"fractionOnly", 0.9f, 100, false},
                                           HitCase{"truncatedDown", 40.99f, 60, false},
                                           HitCase{"oneShort", 99.9f, 1, false},
                                           HitCase{"exactlyAll", 100.0f, 0, true},
                                           HitCase{"overkillClampsToZero", 250.0f, 0, true}),
                         [](const ::testing::TestParamInfo<HitCase>& info) {
                             return info.param.name;
                         });

// Once isDead is set, later hits must return before they touch health or trace anything. The -50
// hit covers the way back: subtracting it would raise the health above 0.
TEST_F(MonterHealthTest, ASecondLethalHitChangesNothing) {
    engine::GameObject& monster = MakeMonster(2, {6, 0, 0});
    auto& health = *monster.GetComponent<MonterHealth>();
    health.SetMaxHealth(30);
    health.TakenDamage(30.0f);
    ASSERT_TRUE(health.isDead);
    health.SetCurrentHealth(0);
    health.TakenDamage(30.0f);
    health.TakenDamage(-50.0f);
    EXPECT_EQ(health.currentHealth, 0);
    EXPECT_EQ(Events("monster_dead").size(), 1u) << "MonterDead once";
    EXPECT_EQ(Events("monster_damage").size(), 1u);
}

// The record gives 50 health, so hits of 20 and 30 leave 30 and then exactly 0. Teleport is called
// after the death and must still move the root, not the part.
TEST_F(MonterHealthTest, BodyPartPassesHitsToTheRootTwoLevelsUp) {
    engine::GameObject& monster = MakeMonster(2, {6, 0, 0});
    monster.GetComponent<MonterBase>()->SetData(Record(1.0f, 0.5f, 50));
    auto* body = monster.GetComponentInChildren<Body>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(&body->gameObject(), &monster);
    body->TakenDamage(20);
    EXPECT_EQ(monster.GetComponent<MonterHealth>()->currentHealth, 30);
    body->TakenDamage(30);
    EXPECT_TRUE(monster.GetComponent<MonterHealth>()->isDead);
    EXPECT_EQ(monster.GetComponent<MonterBase>()->state, MonterState::Dead);

    body->Teleport({1.5f, -2.0f, 0.0f});
    EXPECT_FLOAT_EQ(monster.transform().position().x, 1.5f);
    EXPECT_FLOAT_EQ(monster.transform().position().y, -2.0f);
    body->SetRow(4);
    EXPECT_EQ(body->Row(), 4);
}

// Here the part hangs directly under the object with the health, one level too near. The 200 is
// what a new health component holds before any record is set.
TEST_F(MonterHealthTest, BodyWithoutARootTwoLevelsUpDoesNothing) {
    engine::GameObject& root = world().CreateObject("Root");
    auto* health = root.AddComponent<MonterHealth>();
    engine::GameObject& part = world().CreateObject("Part", &root.transform());
    auto* body = part.AddComponent<Body>();
    body->TakenDamage(50);
    body->Teleport({9, 9, 0});
    EXPECT_EQ(health->currentHealth, 200) << "the parent is not the root the part looks for";
    EXPECT_FLOAT_EQ(root.transform().position().x, 0.0f);
}

// Stand-ins for the boss kinds: registered under the boss base's name, with a kind derived
// from it.
class FakeBoss : public engine::Component {
  public:
    virtual void MonterDead() { world().trace().Emit("boss_dead", {{"kind", "base"}}); }
};
class FakeBossKind : public FakeBoss {
  public:
    void MonterDead() override { world().trace().Emit("boss_dead", {{"kind", "derived"}}); }
};

struct BossCase {
    const char* name;
    bool derived;
    bool withMonster;
};
void PrintTo(const BossCase& c, std::ostream* os) {
    *os << c.name;
}

class MonterBossDeathTest : public MonsterTest, public ::testing::WithParamInterface<BossCase> {
  protected:
    MonterBossDeathTest() {
        // Registered in the constructor so that both types are known before the test body adds
        // them. MonterDead is registered on the base alone; the kind reaches it through Base, and
        // the virtual call then picks the override.
        t.types.Component<FakeBoss>("Boss").Method("MonterDead", &FakeBoss::MonterDead);
        t.types.Component<FakeBossKind>("BossKind").Base<FakeBoss>();
    }
};

TEST_P(MonterBossDeathTest, TheBossDiesFirstThenTheMonster) {
    const BossCase& c = GetParam();
    engine::GameObject& creature = world().CreateObject("Creature");
    // The ordinary behaviour comes first on the object; the order of the deaths does not follow it.
    if (c.withMonster) {
        creature.AddComponent<MonterBase>();
    }
    auto* health = creature.AddComponent<MonterHealth>();
    if (c.derived) {
        creature.AddComponent<FakeBossKind>();
    } else {
        creature.AddComponent<FakeBoss>();
    }
    // 500 exceeds the starting health of 200, so the first hit kills; the second must not announce
    // either death again.
    health->TakenDamage(500.0f);
    health->TakenDamage(500.0f);

    // Collected from the full event list, because Events filters by one name and would lose the
    // order between the two kinds.
    std::vector<std::string> order;
    for (const auto& e : events) {
        if (e["ev"] == "boss_dead" || e["ev"] == "monster_dead") {
            order.push_back(e["ev"].get<std::string>());
        }
    }
    const std::vector<std::string> expected =
        c.withMonster ? std::vector<std::string>{"boss_dead", "monster_dead"}
                      : std::vector<std::string>{"boss_dead"};
    EXPECT_EQ(order, expected);
    ASSERT_EQ(Events("boss_dead").size(), 1u);
    EXPECT_EQ(Events("boss_dead")[0]["kind"], c.derived ? "derived" : "base");
}

INSTANTIATE_TEST_SUITE_P(MonterBoss, MonterBossDeathTest,
                         ::testing::Values(BossCase{"bossAndMonster", false, true},
                                           BossCase{"bossKindAndMonster", true, true},
                                           BossCase{"bossAlone", false, false}),
                         [](const ::testing::TestParamInfo<BossCase>& info) {
                             return info.param.name;
                         });

}  // namespace monster_health_test
