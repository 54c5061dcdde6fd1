/*
 * Exercises impacts, the objects a projectile leaves behind: which monsters they damage and when,
 * how long they live and how they sort their drawing by row. The contact tests place an impact and
 * a monster, advance the world in 0.05 s frames with Step, then compare the monster's health with
 * the recorded "impact" events. Fields such as damage, hasTakenDame, time or the collider size are
 * set between creation and the first Step, so the first contact or start already sees them. The
 * draw order tests need no frames, because sorting happens inside the SetRowOder call.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/monsters/Body.h"
#include "game/monsters/Seld.h"
#include "projectile_fixture.h"

namespace impact_test {

using game::BulletAutoDestroy;
using game::ExploType;
using projectile_testing::FramesIn;
using projectile_testing::kStep;
using projectile_testing::ProjectileTest;

using ImpactTest = ProjectileTest;

// One row of the contact table, played against an impact in row 2 with 10 damage. The two lost
// values are totals taken from 100 health, not separate hits: a type that strikes at contact has
// 10 and 10, while one that waits has 0 and then 10.
struct RowRuleCase {
    const char* name;
    int type;  // an ExploType value, or one outside the enumeration
    bool hasTakenDame;
    int monsterRow;
    const char* layer;
    int lostAtContact;    // the frame the monster begins to touch the impact
    int lostByFirstTick;  // 0.2 s later
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Failure messages then show the case name instead of raw bytes.
void PrintTo(const RowRuleCase& c, std::ostream* os) {
    *os << c.name;
}

class ImpactRowRuleTest : public ProjectileTest,
                          public ::testing::WithParamInterface<RowRuleCase> {};

// The geometry is the same for all cases, so a difference in damage can come only from the type,
// the switch, the row or the layer.
TEST_P(ImpactRowRuleTest, DamagesByTypeRowAndLayer) {
    const RowRuleCase& c = GetParam();
    // The impact covers x -0.5 to 0.5 and y 0 to 1. The monster's box stands on its position and
    // covers x -0.1 to 0.5 over the same height, so they overlap from the first frame. The cast
    // lets a case pass 7, which is no named type.
    BulletAutoDestroy& impact = AddImpact(static_cast<ExploType>(c.type), 2, {0, 0.5f, 0}, 10);
    impact.hasTakenDame = c.hasTakenDame;
    engine::GameObject& monster = AddMonster("Walker", c.monsterRow, {0.2f, 0, 0}, 100, c.layer);

    // Frame 1 is the contact. FramesIn(0.2) is 4, so the next 3 frames end at frame 4, and the
    // single Step after them reaches frame 5, exactly 0.2 s after contact. Checking both sides of
    // that frame pins the delay to one frame.
    Step();
    EXPECT_EQ(Health(monster), 100 - c.lostAtContact) << "at contact";
    Step(FramesIn(0.2) - 1);
    EXPECT_EQ(Health(monster), 100 - c.lostAtContact) << "just before 0.2 s";
    Step();
    EXPECT_EQ(Health(monster), 100 - c.lostByFirstTick) << "at 0.2 s";
    // Ten more frames bring the time since contact to 0.7 s. A type that struck again on a
    // following frame would show up here as extra lost health.
    Step(FramesIn(0.5));
    EXPECT_EQ(Health(monster), 100 - c.lostByFirstTick) << "no hit while it stays inside";

    const auto hits = Events("impact");
    // This must be an ASSERT: it leaves the test when the count is wrong, so the indexing below
    // never runs on an unexpected list.
    ASSERT_EQ(hits.size(), c.lostByFirstTick > 0 ? 1u : 0u);
    if (!hits.empty()) {
        EXPECT_EQ(hits[0]["row"], 2);
        EXPECT_EQ(hits[0]["damage"], 10);
        EXPECT_EQ(hits[0]["object"], "Walker");
        EXPECT_EQ(hits[0]["targets"], nlohmann::json::array({"MonterHealth"}));
        // The index is the numeric type, 0 to 4. The case with type 7 expects no events, so it
        // cannot get here and read past the end of the array.
        static constexpr const char* kNames[] = {"Normal", "Single", "MutilRow", "MutilAll",
                                                 "Posion"};
        EXPECT_EQ(hits[0]["type"], kNames[c.type]);
    }
}

// Single and MutilRow need the monster in the impact's own row, MutilAll and Posion also reach
// other rows, and Normal does nothing even in the same row. The last two cases use a type and row
// that would hit on the Zombies layer, so the layer alone stops them. The lambda turns the names
// into test names, which GoogleTest requires to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    ImpactRowRules, ImpactRowRuleTest,
    ::testing::Values(RowRuleCase{"normalSameRow", 0, true, 2, "Zombies", 0, 0},
                      RowRuleCase{"singleSameRow", 1, true, 2, "Zombies", 10, 10},
                      RowRuleCase{"singleRowBelow", 1, true, 3, "Zombies", 0, 0},
                      RowRuleCase{"mutilRowSameRow", 2, true, 2, "Zombies", 10, 10},
                      RowRuleCase{"mutilRowRowAbove", 2, true, 1, "Zombies", 0, 0},
                      RowRuleCase{"mutilAllRowBelow", 3, true, 3, "Zombies", 10, 10},
                      RowRuleCase{"mutilAllRowFour", 3, true, 4, "Zombies", 10, 10},
                      RowRuleCase{"posionRowBelowWaitsATick", 4, true, 3, "Zombies", 0, 10},
                      RowRuleCase{"typeOutsideTheEnumeration", 7, true, 2, "Zombies", 0, 0},
                      RowRuleCase{"offSingle", 1, false, 2, "Zombies", 0, 0},
                      RowRuleCase{"offMutilAll", 3, false, 2, "Zombies", 0, 0},
                      RowRuleCase{"offPosion", 4, false, 2, "Zombies", 0, 0},
                      RowRuleCase{"singleOnThePlantsLayer", 1, true, 2, "Plants", 0, 0},
                      RowRuleCase{"mutilAllOnTheDefaultLayer", 3, true, 2, "Default", 0, 0}),
    [](const ::testing::TestParamInfo<RowRuleCase>& info) { return info.param.name; });

// A root with hit points and a body part two levels below it, both touchable.
engine::GameObject& AddMonsterWithBody(engine::World& w, int row, engine::Vec3 at) {
    // Unlike the box of AddMonster, both boxes here have no offset set. The body's box is the
    // smaller one, so an impact at the monster's position overlaps both at once.
    engine::GameObject& root = w.CreateObject("Walker");
    root.SetLayer(w.layers().IndexOf("Zombies"));
    root.transform().SetPosition(at);
    root.AddComponent<game::MonterHealth>()->SetMaxHealth(100);
    root.AddComponent<game::BaseOder>()->row = row;
    root.AddComponent<engine::BoxCollider2D>()->size = {0.6f, 1.0f};
    // The figure between root and body has neither collider nor health. Damage to the body must
    // therefore travel up past it to reach the root's MonterHealth.
    engine::GameObject& figure = w.CreateObject("Figure", &root.transform());
    engine::GameObject& body = w.CreateObject("Body", &figure.transform());
    body.SetLayer(w.layers().IndexOf("Zombies"));
    body.AddComponent<game::Body>();
    // The body gets the root's row as well, so a Single impact in that row finds both colliders in
    // its own row.
    body.AddComponent<game::BaseOder>()->row = row;
    body.AddComponent<engine::BoxCollider2D>()->size = {0.4f, 0.8f};
    return root;
}

// Contacts are counted by collider, not by monster: two colliders at 10 damage take 100 to 80, and
// a second entry takes 80 to 60.
TEST_F(ImpactTest, EveryEnteringColliderIsHitOnceUntilItLeaves) {
    AddImpact(ExploType::Single, 1, {0, 0, 0}, 10);
    engine::GameObject& monster = AddMonsterWithBody(world(), 1, {0, 0, 0});
    Step();
    EXPECT_EQ(Health(monster), 80) << "the root and its body part each took the hit";
    Step(FramesIn(1.0));
    EXPECT_EQ(Health(monster), 80);

    // Moving the root carries its body part along. The Step between the two moves is needed:
    // without it no frame would see the colliders apart, and coming back would not be a new
    // contact.
    monster.transform().SetPosition({5, 0, 0});
    Step();
    monster.transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Health(monster), 60) << "entering again is a new contact";

    const auto hits = Events("impact");
    // Two colliders times two entries. The targets of the first two events are added up so that
    // the check does not depend on whether root or body was reported first.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0]["targets"].size() + hits[1]["targets"].size(), 2u);
}

TEST_F(ImpactTest, APartWithBodyAndShieldLosesHealthAndShieldFromOneContact) {
    engine::GameObject& monster = Spawn("templates/Shielded.json", {0, 0, 0});
    // Puts the monster in row 2, the row of the impact below, because a Single impact ignores
    // other rows.
    monster.GetComponent<game::BaseOder>()->FindChildSetRow(monster.transform(), 2);
    auto* shield = monster.GetComponentInChildren<game::Seld>();
    ASSERT_NE(shield, nullptr);
    // The shield part now carries both a Body and a Seld, so one collider leads to two things that
    // can take damage.
    shield->gameObject().AddComponent<game::Body>();
    const engine::Vec3 front = shield->transform().position();

    BulletAutoDestroy& impact =
        AddImpact(ExploType::Single, 2, front + engine::Vec3(-0.2f, 0, 0), 30);
    // The default 1 × 1 area could also reach the monster's other colliders. Shrunk to 0.25 and
    // centred 0.2 left of the shield's position, it spans x -0.325 to -0.075 from there, which
    // touches the shield part alone.
    impact.gameObject().GetComponent<engine::BoxCollider2D>()->size = {0.25f, 0.25f};
    Step();

    EXPECT_EQ(Health(monster), 70) << "through the body";
    EXPECT_EQ(shield->value, 170) << "through the shield";
    const auto hits = Events("impact");
    ASSERT_EQ(hits.size(), 1u) << "only the shield part was touched";
    EXPECT_EQ(hits[0]["object"], "Shield");
    EXPECT_EQ(hits[0]["targets"], nlohmann::json::array({"Body", "Seld"}));
}

TEST_F(ImpactTest, DamageGivenAfterCreationCountsFromTheFirstContact) {
    engine::GameObject& monster = AddMonster("Walker", 4, {0, 0, 0});
    engine::GameObject& hit = Spawn("templates/Hit.json", {0, 0.5f, 0});
    // Row and damage arrive as messages after the copy exists but before its first frame. Contact
    // is handled in Step, so the hit already uses 33 and leaves 67. The log check at the end
    // proves that both messages found a method to call.
    world().SendMessage(hit, "SetRowOder", 4);
    world().SendMessage(hit, "SetDamage", 33);
    EXPECT_EQ(hit.GetComponent<BulletAutoDestroy>()->Row(), 4);
    Step();
    EXPECT_EQ(Health(monster), 67);
    EXPECT_FALSE(t.log.Contains("has no receiver"));
}

// goneAtFrame counts frames from creation, so it includes the frame on which the object starts.
struct LifetimeCase {
    const char* name;
    bool autoDestroy;
    float time;
    int goneAtFrame;  // -1: it stays
};
void PrintTo(const LifetimeCase& c, std::ostream* os) {
    *os << c.name;
}

class ImpactLifetimeTest : public ProjectileTest,
                           public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(ImpactLifetimeTest, RemovesItselfTimeSecondsAfterItStarts) {
    const LifetimeCase& c = GetParam();
    engine::GameObject& hit = Spawn("templates/Hit.json", {0, 0, 0});
    auto* impact = hit.GetComponent<BulletAutoDestroy>();
    impact->autoDestroy = c.autoDestroy;
    impact->time = c.time;
    // The Ref turns false once the object is destroyed. The plain reference and the impact pointer
    // must not be used after the last Step, since what they point to may be gone.
    const engine::Ref<engine::GameObject> alive(&hit);
    if (c.goneAtFrame < 0) {
        Step(FramesIn(10.0));
        EXPECT_TRUE(alive);
        return;
    }
    // For half a second goneAtFrame is 1 + 10 = 11: still there after 10 frames, gone after one
    // more. For time 0 it is 1, so no frame runs here and the object vanishes on its very first
    // one.
    Step(c.goneAtFrame - 1);
    EXPECT_TRUE(alive) << "frame " << Frame();
    Step();
    EXPECT_FALSE(alive) << "frame " << Frame();
}

// The object starts on the first frame after its creation (at 0.05 s), and its time counts from
// there.
INSTANTIATE_TEST_SUITE_P(
    ImpactLifetimes, ImpactLifetimeTest,
    ::testing::Values(LifetimeCase{"halfSecond", true, 0.5f, 1 + FramesIn(0.5)},
                      LifetimeCase{"defaultSecond", true, 1.0f, 1 + FramesIn(1.0)},
                      LifetimeCase{"zero", true, 0.0f, 1},
                      LifetimeCase{"autoOff", false, 1.0f, -1}),
    [](const ::testing::TestParamInfo<LifetimeCase>& info) { return info.param.name; });

struct DrawOrderCase {
    const char* name;
    int row;
    int order;  // -1: nothing re-sorted
};
void PrintTo(const DrawOrderCase& c, std::ostream* os) {
    *os << c.name;
}

class ImpactDrawOrderTest : public ProjectileTest,
                            public ::testing::WithParamInterface<DrawOrderCase> {};

// Rows 0 to 4 re-sort the effect; any other row tested is stored but leaves the drawing alone.
TEST_P(ImpactDrawOrderTest, SortsPicturesThroughoutAndParticlesOfShownParts) {
    const DrawOrderCase& c = GetParam();
    engine::GameObject& effect = Spawn("templates/Sorted.json", {0, 0, 0});
    world().SendMessage(effect, "SetRowOder", c.row);
    EXPECT_EQ(effect.GetComponent<BulletAutoDestroy>()->row, c.row) << "the row is always stored";

    // 99 is the order the parts keep when nothing re-sorts them, so it stands for "untouched".
    const int expected = c.order < 0 ? 99 : c.order;
    for (const char* path : {"", "Shown", "Hidden", "Hidden/Deep"}) {
        // The empty path means the effect itself; the others are looked up below it. Hidden and
        // its child Deep are included because pictures are sorted in hidden parts too.
        engine::GameObject& part =
            *path == '\0' ? effect : effect.transform().Find(path)->gameObject();
        EXPECT_EQ(part.GetComponent<engine::SpriteRenderer>()->sortingOrder, expected)
            << "picture of '" << path << "'";
    }
    EXPECT_EQ(effect.GetComponent<engine::ParticleSystem>()->sortingOrder, expected);
    EXPECT_EQ(effect.transform()
                  .Find("Shown")
                  ->gameObject()
                  .GetComponent<engine::ParticleSystem>()
                  ->sortingOrder,
              expected);
    // This expects 99 even for rows 0 to 4, where the picture on the same object does change.
    EXPECT_EQ(effect.transform()
                  .Find("Hidden")
                  ->gameObject()
                  .GetComponent<engine::ParticleSystem>()
                  ->sortingOrder,
              99)
        << "particles of a hidden part keep their order";
}

// The orders follow row × 10 + 8, for example 3 × 10 + 8 = 38. Rows 5 and -1 lie just outside both
// ends of the range.
INSTANTIATE_TEST_SUITE_P(
    ImpactDrawOrders, ImpactDrawOrderTest,
    ::testing::Values(DrawOrderCase{"row0", 0, 8}, DrawOrderCase{"row1", 1, 18},
                      DrawOrderCase{"row2", 2, 28}, DrawOrderCase{"row3", 3, 38},
                      DrawOrderCase{"row4", 4, 48}, DrawOrderCase{"row5", 5, -1},
                      DrawOrderCase{"rowMinusOne", -1, -1}),
    [](const ::testing::TestParamInfo<DrawOrderCase>& info) { return info.param.name; });

TEST_F(ImpactTest, DrawOrderUsesTheTemplatesBasesAndOffset) {
    engine::GameObject& effect = Spawn("templates/Sorted.json", {0, 0, 0});
    auto* impact = effect.GetComponent<BulletAutoDestroy>();
    // Row 2 counts from 0 while the base fields count from 1, so row 2 reads minOderRow3: 100 + 7
    // = 107. Both fields must be set before SetRowOder, which works out the order once, during the
    // call.
    impact->minOderRow3 = 100;
    impact->addOderByType = 7;
    impact->SetRowOder(2);
    EXPECT_EQ(effect.GetComponent<engine::SpriteRenderer>()->sortingOrder, 107);

    // The value is used as it is, with no base or offset added, and it reaches pictures in hidden
    // parts. The particles still show the 107 from the call before.
    impact->setOderSprite(61);
    EXPECT_EQ(effect.transform()
                  .Find("Hidden/Deep")
                  ->gameObject()
                  .GetComponent<engine::SpriteRenderer>()
                  ->sortingOrder,
              61);
    EXPECT_EQ(effect.GetComponent<engine::ParticleSystem>()->sortingOrder, 107)
        << "setOderSprite leaves particles alone";
}

}  // namespace impact_test
