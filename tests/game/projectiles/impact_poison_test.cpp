/*
 * Checks a poison cloud that hurts monsters in repeated ticks. Each collider that enters the cloud
 * starts a chain of its own: a first tick after 0.2 s, then one every second until the cloud or
 * the monster is removed. Leaving the cloud or dying does not end a chain. The tests place the
 * cloud over a monster before the first frame, step for some seconds and compare the "impact"
 * events and the remaining health.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "game/monsters/Body.h"
#include "projectile_fixture.h"

namespace impact_poison_test {

using game::BulletAutoDestroy;
using projectile_testing::FramesIn;
using projectile_testing::ProjectileTest;

using ImpactPoisonTest = ProjectileTest;

struct ChainCase {
    const char* name;
    float lifetime;
    // A tick counts only if it falls within the cloud's lifetime, so 3.5 s allow 3.2 but not 4.2,
    // and 0.15 s allow none.
    std::vector<double> ticks;  // seconds after the monster began to touch the cloud
};
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class ImpactPoisonChainTest : public ProjectileTest,
                              public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ImpactPoisonChainTest, TicksAfterAFifthOfASecondThenEverySecondWhileTheCloudLasts) {
    const ChainCase& c = GetParam();
    engine::GameObject& monster = AddMonster("Walker", 3, {0, 0, 0});
    engine::GameObject& cloud = Spawn("templates/Cloud.json", {0.5f, 0.5f, 0});
    cloud.GetComponent<BulletAutoDestroy>()->time = c.lifetime;
    // Contact is registered on the first frame stepped, so the expected frames count from there:
    // at 20 frames per second the ticks at 0.2 s and 1.2 s fall 4 and 24 frames later.
    const int64_t contact = Frame() + 1;  // both exist before the first frame
    Step(FramesIn(6.0));

    std::vector<int64_t> expected;
    for (double s : c.ticks) {
        expected.push_back(contact + FramesIn(s));
    }
    EXPECT_EQ(FramesOf("impact"), expected);
    EXPECT_EQ(Health(monster), 100 - 5 * static_cast<int>(c.ticks.size()));
    for (const auto& e : Events("impact")) {
        EXPECT_EQ(e["type"], "Posion");
        EXPECT_EQ(e["damage"], 5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ImpactPoisonChains, ImpactPoisonChainTest,
    ::testing::Values(ChainCase{"defaultSecondGivesOneTick", 1.0f, {0.2}},
                      ChainCase{"threeAndAHalfSecondsGiveFour", 3.5f, {0.2, 1.2, 2.2, 3.2}},
                      ChainCase{"goneBeforeTheFirstTick", 0.15f, {}},
                      ChainCase{"twoSecondsGiveTwo", 2.0f, {0.2, 1.2}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

TEST_F(ImpactPoisonTest, LeavingDoesNotStopTheChainAndEachTickReadsTheDamageOfTheMoment) {
    engine::GameObject& monster = AddMonster("Walker", 0, {0, 0, 0});
    engine::GameObject& cloud = Spawn("templates/Cloud.json", {0.5f, 0.5f, 0});
    auto* poison = cloud.GetComponent<BulletAutoDestroy>();
    poison->time = 3.5f;
    // One frame for the contact and four for the 0.2 s end exactly on the first tick, before the
    // damage is changed.
    Step(1 + FramesIn(0.2));
    ASSERT_EQ(Health(monster), 95);

    // The monster is now far outside the cloud, yet the ticks at 1.2, 2.2 and 3.2 s still reach
    // it. They deal the new 9 each, leaving 95 - 27 = 68.
    monster.transform().SetPosition({20, 0, 0});
    world().SendMessage(cloud, "SetDamage", 9);
    Step(FramesIn(4.0));
    EXPECT_EQ(Health(monster), 95 - 3 * 9);
    EXPECT_EQ(Events("impact").size(), 4u);
}

// The root and the body part each have a collider in the cloud, and both chains drain the one
// health of the monster. In 1.5 s each ticks twice, so four ticks of 5 leave 80.
TEST_F(ImpactPoisonTest, EachEnteringColliderStartsItsOwnChain) {
    engine::World& w = world();
    engine::GameObject& monster = AddMonster("Walker", 2, {0, 0, 0});
    engine::GameObject& figure = w.CreateObject("Figure", &monster.transform());
    engine::GameObject& body = w.CreateObject("Body", &figure.transform());
    body.SetLayer(w.layers().IndexOf("Zombies"));
    body.AddComponent<game::Body>();
    body.AddComponent<game::BaseOder>()->row = 2;
    body.AddComponent<engine::BoxCollider2D>()->size = {0.4f, 0.8f};

    engine::GameObject& cloud = Spawn("templates/Cloud.json", {0.5f, 0.5f, 0});
    cloud.GetComponent<BulletAutoDestroy>()->time = 1.5f;
    Step(FramesIn(3.0));
    EXPECT_EQ(Events("impact").size(), 4u) << "two chains, two ticks each";
    EXPECT_EQ(Health(monster), 80);
}

// The first tick kills both monsters, whose 5 health equals its damage, but leaves their objects
// in the world. One is then destroyed by hand; the other collects three more ticks in the next 3
// s, which shows that removal ends a chain and death does not.
TEST_F(ImpactPoisonTest, AChainEndsWhenItsMonsterIsRemoved) {
    engine::GameObject& removed = AddMonster("Removed", 1, {0, 0, 0}, 5);
    engine::GameObject& lying = AddMonster("Lying", 1, {0.4f, 0, 0}, 5);
    engine::GameObject& cloud = Spawn("templates/Cloud.json", {0.5f, 0.5f, 0});
    cloud.GetComponent<BulletAutoDestroy>()->time = 5.0f;
    Step(1 + FramesIn(0.2));
    ASSERT_TRUE(removed.GetComponent<game::MonterHealth>()->isDead);
    ASSERT_TRUE(lying.GetComponent<game::MonterHealth>()->isDead);
    world().Destroy(removed);
    Step(FramesIn(3.0));

    std::vector<std::string> hitNames;
    for (const auto& e : Events("impact")) {
        hitNames.push_back(e["object"].get<std::string>());
    }
    EXPECT_EQ(hitNames, (std::vector<std::string>{"Removed", "Lying", "Lying", "Lying", "Lying"}))
        << "a dead monster that is still there goes on being ticked";
}

TEST_F(ImpactPoisonTest, RemovingTheCloudEndsEveryChain) {
    engine::GameObject& monster = AddMonster("Walker", 1, {0, 0, 0});
    engine::GameObject& cloud = Spawn("templates/Cloud.json", {0.5f, 0.5f, 0});
    // Without its own timeout the cloud would go on ticking, so only the Destroy below can end the
    // chain. Three more ticks would otherwise fall in the last 3 s and bring the health from 90 to
    // 75.
    cloud.GetComponent<BulletAutoDestroy>()->autoDestroy = false;
    Step(1 + FramesIn(1.2));
    ASSERT_EQ(Health(monster), 90);
    world().Destroy(cloud);
    Step(FramesIn(3.0));
    EXPECT_EQ(Health(monster), 90);
}

}  // namespace impact_poison_test
