/*
 * Checks how a shield part loses points, changes its picture and at last lets damage through to
 * the monster behind it. A test copies the fixture monster, lowers the shield's value by direct
 * hits, pointer presses or released projectiles, then steps frames and reads the component, the
 * skeleton's attachment and the event log. A hit changes the value at once, while the picture, the
 * wear event and the broken flag wait for the next frame, so a Step has to stand between a hit and
 * those checks.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Layers.h"
#include "engine/data/Assets.h"
#include "engine/input/ColliderPointer.h"
#include "engine/physics/Collider2D.h"
#include "game/monsters/Seld.h"
#include "game/projectiles/projectile_fixture.h"

namespace seld_test {

using game::Seld;
using projectile_testing::ProjectileTest;

// Attachment of an unhurt shield; it also comes back when the share is set to 1 again.
constexpr const char* kWhole = "zombie_0014_Layer-5";

// The fixture monster (templates/Shielded.json): 100 hit points, a body part, and in front of it
// a shield part whose pictures are, by wear, cracked, split, halved and shards.
class SeldTest : public ProjectileTest {
  protected:
    // The maximum goes into the template before the copy is made, so the new shield already starts
    // at it: with 400 its value is 400 before the first frame.
    engine::GameObject& Shielded(int row = 2, int maxValue = 200) {
        auto original = Load<engine::Template>("templates/Shielded.json");
        original->root->transform()
            .Find("Figure/Shield")
            ->gameObject()
            .GetComponent<Seld>()
            ->maxValue = maxValue;
        engine::GameObject& monster = world().Instantiate(*original->root, engine::Vec3{0, 0, 0});
        monster.GetComponent<game::BaseOder>()->FindChildSetRow(monster.transform(), row);
        return monster;
    }
    static Seld& ShieldOf(const engine::GameObject& monster) {
        return *monster.transform().Find("Figure/Shield")->gameObject().GetComponent<Seld>();
    }
    static std::string Shown(const engine::GameObject& monster) {
        return monster.transform()
            .Find("Figure")
            ->gameObject()
            .GetComponent<engine::SkeletonAnimation>()
            ->GetAttachment("shield");
    }
};

struct WearCase {
    const char* name;
    int maxValue;
    std::vector<int> hits;  // a frame after each
    // Not clamped at zero: hits of 120 and 130 on 200 points leave -50.
    int value;
    // The value divided by this case's own maximum, so 300 of 400 gives 0.75 and an overshot
    // shield has a negative share.
    float percent;
    const char* shown;
    int picture;  // -1: none
};
void PrintTo(const WearCase& c, std::ostream* os) {
    *os << c.name;
}

class SeldWearTest : public SeldTest, public ::testing::WithParamInterface<WearCase> {};

TEST_P(SeldWearTest, ShowsThePictureOfTheRemainingShare) {
    const WearCase& c = GetParam();
    engine::GameObject& monster = Shielded(2, c.maxValue);
    Seld& shield = ShieldOf(monster);
    EXPECT_EQ(shield.value, c.maxValue) << "a new shield is whole";
    EXPECT_EQ(Shown(monster), kWhole);
    // A frame after each hit gives it a refresh of its own, which is why the count of wear events
    // below must equal the count of hits.
    for (int hit : c.hits) {
        shield.TakenDamage(hit);
        Step();
    }
    EXPECT_EQ(shield.value, c.value);
    EXPECT_FLOAT_EQ(shield.PecentSeld(), c.percent);
    EXPECT_EQ(Shown(monster), c.shown);
    EXPECT_EQ(shield.isDestroy, c.picture < 0);
    // The refresh has consumed the request, so an idle frame after this one has nothing to redraw.
    EXPECT_FALSE(shield.updated);
    EXPECT_EQ(Health(monster), 100) << "the monster takes none of it";

    const auto wear = Events("shield_wear");
    ASSERT_EQ(wear.size(), c.hits.size());
    EXPECT_EQ(wear.back()["value"], c.value);
    EXPECT_EQ(wear.back()["attachment"], c.shown);
    // A null picture alone does not mean broken, since a whole shield reports null too; the extra
    // key tells the two apart.
    if (c.picture < 0) {
        EXPECT_TRUE(wear.back()["picture"].is_null());
        EXPECT_EQ(wear.back()["broken"], true);
    } else {
        EXPECT_EQ(wear.back()["picture"], c.picture);
    }
}

// The cases fix which side of each boundary belongs to which picture: 0.75 is still cracked while
// 0.7 is split, 0.5 is still split while 0.4 is halved, and 0.25 is still halved while 49 of 200,
// a share of 0.245, is shards. Zero and below is broken. The 400 and 100 point shields show that
// the share decides, not the points.
INSTANTIATE_TEST_SUITE_P(
    SeldWear, SeldWearTest,
    ::testing::Values(
        WearCase{"sixtyLeavesSeventyPercent", 200, {60}, 140, 0.7f, "shield_split", 1},
        WearCase{"fiftyLeavesExactlyThreeQuarters", 200, {50}, 150, 0.75f, "shield_cracked", 0},
        WearCase{"fiftyTwiceLeavesHalf", 200, {50, 50}, 100, 0.5f, "shield_split", 1},
        WearCase{"exactlyAQuarter", 200, {150}, 50, 0.25f, "shield_halved", 2},
        WearCase{"belowAQuarter", 200, {100, 51}, 49, 0.245f, "shield_shards", 3},
        WearCase{"twoHundredBreaks", 200, {200}, 0, 0.0f, "", -1},
        WearCase{"lostBeyondWhatIsLeft", 200, {120, 130}, -50, -0.25f, "", -1},
        WearCase{"largerShieldStartsAtItsMaximum", 400, {100}, 300, 0.75f, "shield_cracked", 0},
        WearCase{"largerShieldHalved", 400, {200}, 200, 0.5f, "shield_split", 1},
        WearCase{"smallerShieldStartsAtItsMaximum", 100, {60}, 40, 0.4f, "shield_halved", 2}),
    [](const ::testing::TestParamInfo<WearCase>& info) { return info.param.name; });

TEST_F(SeldTest, AFullShareShowsTheWholePictureAgain) {
    engine::GameObject& monster = Shielded();
    Seld& shield = ShieldOf(monster);
    Step(3);
    EXPECT_TRUE(Events("shield_wear").empty()) << "nothing to refresh before a hit";
    // 200 - 110 leaves 90, a share of 0.45, which lies between a quarter and a half.
    shield.TakenDamage(110);
    Step();
    ASSERT_EQ(Shown(monster), "shield_halved");
    // Setting the share raises the update flag but leaves the attachment alone; the swap happens
    // in the following frame.
    shield.SetPecentSeld(1.0f);
    EXPECT_TRUE(shield.updated);
    Step();
    EXPECT_EQ(Shown(monster), kWhole);
    EXPECT_TRUE(Events("shield_wear").back()["picture"].is_null());
    EXPECT_FALSE(Events("shield_wear").back().contains("broken"));
}

TEST_F(SeldTest, SeveralHitsInOneFrameRefreshThePictureOnceForTheLastShare) {
    engine::GameObject& monster = Shielded();
    Seld& shield = ShieldOf(monster);
    // No frame passes between these hits, so their requests merge into one refresh that sees the
    // final 110 points, a share of 0.55.
    shield.TakenDamage(30);
    shield.TakenDamage(30);
    shield.TakenDamage(30);
    Step(2);
    const auto wear = Events("shield_wear");
    ASSERT_EQ(wear.size(), 1u);
    EXPECT_EQ(wear[0]["value"], 110);
    EXPECT_EQ(wear[0]["picture"], 1);
    EXPECT_EQ(Shown(monster), "shield_split");
}

TEST_F(SeldTest, TheBreakingHitOnlyMarksItBrokenAndTheNextSwitchesItOff) {
    engine::GameObject& monster = Shielded();
    Seld& shield = ShieldOf(monster);
    // The value is 0 right away, yet the flag still reads false because the refresh sets it.
    shield.TakenDamage(200);
    EXPECT_FALSE(shield.isDestroy) << "broken once the picture is refreshed";
    Step();
    ASSERT_TRUE(shield.isDestroy);
    EXPECT_TRUE(shield.gameObject().activeSelf()) << "its collider is still there";
    EXPECT_TRUE(Events("shield_off").empty());

    // The broken shield takes one more hit to leave the way, and this happens inside the call,
    // without a frame in between. The hit is used up by it: neither the shield's value nor the
    // monster's health moves.
    shield.TakenDamage(40);
    EXPECT_FALSE(shield.gameObject().activeSelf());
    EXPECT_EQ(shield.value, 0) << "the switching hit does no other harm";
    EXPECT_EQ(Health(monster), 100);
    EXPECT_EQ(Events("shield_off").size(), 1u);
    // Still the one event of the breaking hit: the switched-off shield refreshes nothing more.
    Step(3);
    EXPECT_EQ(Events("shield_wear").size(), 1u);
}

// Plays the whole life of a shield with real projectiles instead of direct calls, so the colliders
// decide who is hit.
TEST_F(SeldTest, ShotsWearTheShieldAwayAndThenReachTheMonster) {
    engine::GameObject& monster = Shielded(2);
    const Seld& shield = ShieldOf(monster);
    const engine::Ref<engine::GameObject> shieldObject(&shield.gameObject());
    struct Shot {
        int damage;
        int value;
        bool broken;
        bool on;
        int health;
    };
    // With 200 points, the first shot leaves 100 and the second 0 and broken. The third switches
    // the shield off and is spent on that, so health stays 100. The fourth finds no shield and
    // takes 30 from the body, leaving 70.
    const Shot shots[] = {{100, 100, false, true, 100},
                          {100, 0, true, true, 100},
                          {30, 0, true, false, 100},
                          {30, 0, true, false, 70}};
    for (const Shot& shot : shots) {
        game::BulletBase& pea = Release(2, {-3, 0.8f, 0}, shot.damage);
        // Turns false when the projectile's object is gone, which ends the wait; a shot that is
        // still flying after 100 frames fails the assertion below.
        const engine::Ref<engine::GameObject> alive(&pea.gameObject());
        for (int i = 0; i < 100 && alive; ++i) {
            Step();
        }
        ASSERT_FALSE(alive);
        // The broken flag is set by a refresh, so it needs a frame after the hit before it can be
        // read.
        Step(2);
        EXPECT_EQ(shield.value, shot.value) << "after a shot of " << shot.damage;
        EXPECT_EQ(shield.isDestroy, shot.broken);
        EXPECT_EQ(shieldObject->activeSelf(), shot.on);
        EXPECT_EQ(Health(monster), shot.health);
    }
    const auto hits = Events("projectile_hit");
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[2]["target"], "Shield");
    EXPECT_EQ(hits[3]["target"], "Body");
}

// Each press is worth 10 points, so four of them bring 200 down to 160.
TEST_F(SeldTest, FourPressesTakeFortyPoints) {
    engine::GameObject& monster = Shielded();
    Seld& shield = ShieldOf(monster);
    Step();
    // Restricts the search to the layer of the monster's parts, so a collider on another layer
    // cannot be picked.
    const uint32_t monsters = world().layers().Mask({"Zombies"});
    for (int press = 0; press < 4; ++press) {
        // Looked up anew for each press, proving that the shield itself is the topmost answer at
        // its own position and not the body behind it.
        engine::Collider2D* pressed =
            engine::ColliderUnderPointer(world(), shield.transform().position().xy(), monsters);
        ASSERT_NE(pressed, nullptr);
        ASSERT_EQ(&pressed->gameObject(), &shield.gameObject());
        engine::NotifyMouse(pressed->gameObject(), engine::MouseNotice::Down);
    }
    EXPECT_EQ(shield.value, 160);
    Step();
    EXPECT_FLOAT_EQ(shield.PecentSeld(), 0.8f);
    EXPECT_EQ(Shown(monster), "shield_cracked");
}

}  // namespace seld_test
