/*
 * Checks how projectiles fly, hit and vanish for each flight style, in a simulated world stepped
 * frame by frame. A test releases a projectile, sets its style, steps until it hits or a time has
 * passed, then looks at the impact objects left behind, the logged events and the monsters'
 * health. Damage takes two stages: the projectile only spawns an impact, and the impact hurts the
 * monster a frame later. Basic and Link end on their hit, Canon flies on, and Laze stays put and
 * ignores monsters. Further tests cover the downward turn made by Telepot and the sorting of the
 * picture by row.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/data/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "game/monsters/Body.h"
#include "game/monsters/Seld.h"
#include "game/monsters/Weapon.h"
#include "projectile_fixture.h"

namespace bullet_base_test {

using game::BulletAutoDestroy;
using game::BulletBase;
using game::StateBullet;
using game::Style;
using projectile_testing::FramesIn;
using projectile_testing::kStep;
using projectile_testing::ProjectileTest;

// The fixture pea (templates/Pea.json): speed 4, its head 0.1 ahead and 0.05 up, a 0.1 radius.
constexpr float kSpeed = 4.0f;
constexpr engine::Vec3 kHead{0.1f, 0.05f, 0.0f};

class BulletBaseTest : public ProjectileTest {
  protected:
    // The style is set before the first step, while the state is still None, so the whole flight
    // runs under the wanted style.
    BulletBase& Fire(Style style, int row, engine::Vec3 at, int damage = 20) {
        BulletBase& bullet = Release(row, at, damage);
        bullet.style = style;
        return bullet;
    }
    struct Flight {
        int frames = 0;         // stepped until it was gone
        engine::Vec3 lastSeen;  // its position at the end of the last frame it was still there
    };
    // Steps until the projectile is gone (at most `limit` frames). It must not be read after.
    Flight StepUntilGone(const BulletBase& bullet, int limit = 200) {
        // The weak reference turns false when the object is destroyed, which makes it the only
        // thing that may be tested after the last step. The position is noted before each step, so
        // lastSeen lacks the move of the final frame; callers add kSpeed * kStep, or 0.2, to get
        // the place of the hit.
        const engine::Ref<engine::GameObject> alive(&bullet.gameObject());
        Flight flight;
        while (alive && flight.frames < limit) {
            flight.lastSeen = alive->transform().position();
            Step();
            ++flight.frames;
        }
        EXPECT_FALSE(alive) << "still there after " << limit << " frames";
        return flight;
    }
};

TEST_F(BulletBaseTest, ABasicProjectileFliesAlongItsRowAtItsSpeedOnceStarted) {
    BulletBase& bullet = Fire(Style::Basic, 2, {1, 0.5f, 0});
    EXPECT_EQ(bullet.state, StateBullet::None) << "the template's state until its first frame";
    EXPECT_EQ(bullet.Row(), 2);
    EXPECT_EQ(bullet.Damage(), 20);
    // The first frame both activates the projectile and moves it, so ten frames make ten moves of
    // 0.2, from x = 1 to x = 3.
    Step(10);
    EXPECT_EQ(bullet.state, StateBullet::Active);
    EXPECT_NEAR(bullet.transform().position().x, 1.0f + kSpeed * 10 * kStep, 1e-4);
    EXPECT_FLOAT_EQ(bullet.transform().position().y, 0.5f);
    EXPECT_TRUE(Events("projectile_gone").empty()) << "touching nothing, it flies on";
}

struct StillCase {
    const char* name;
    Style style;
    StateBullet stateAfterStart;
};
// GoogleTest finds this by argument lookup and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const StillCase& c, std::ostream* os) {
    *os << c.name;
}

class BulletStillTest : public BulletBaseTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(BulletStillTest, MovesOnlyWhileActiveAndNeverAsALaze) {
    const StillCase& c = GetParam();
    BulletBase& bullet = Fire(c.style, 2, {1, 0.5f, 0});
    // The first frame switches the state to Active, so the state under test is forced only after
    // it; set earlier, it would be overwritten. The reference x is read after this frame too,
    // since a moving style has already covered 0.2.
    Step();
    bullet.state = c.stateAfterStart;
    const float x = bullet.transform().position().x;
    Step(10);
    EXPECT_FLOAT_EQ(bullet.transform().position().x, x);
}

// The first three cases hold a style back through its state. The Laze case stays Active on
// purpose, to show that here the style alone stops the movement.
INSTANTIATE_TEST_SUITE_P(
    BulletStill, BulletStillTest,
    ::testing::Values(StillCase{"basicNone", Style::Basic, StateBullet::None},
                      StillCase{"linkAdvanture", Style::Link, StateBullet::Advanture},
                      StillCase{"canonNone", Style::Canon, StateBullet::None},
                      StillCase{"lazeActive", Style::Laze, StateBullet::Active}),
    [](const ::testing::TestParamInfo<StillCase>& info) { return info.param.name; });

// The monster's box starts at 3 - 0.3 = 2.7 and the projectile reaches 0.1 ahead of its centre, so
// contact comes near x = 2.6, after about eight moves from x = 1. The small tolerance absorbs the
// rounding of these sums. The impact appears at the head, a further 0.1 ahead and 0.05 up.
TEST_F(BulletBaseTest, ABasicHitLeavesAnImpactAtItsHeadWithItsRowAndDamageAndGoes) {
    engine::GameObject& monster = AddMonster("Walker", 3, {3, 0, 0});
    BulletBase& bullet = Fire(Style::Basic, 3, {1, 0.5f, 0}, 35);
    const Flight flight = StepUntilGone(bullet);

    const auto impacts = Impacts();
    ASSERT_EQ(impacts.size(), 1u);
    const BulletAutoDestroy& impact = *impacts[0];
    EXPECT_EQ(impact.row, 3);
    EXPECT_EQ(impact.damage, 35);
    const auto hits = Events("projectile_hit");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]["style"], "Basic");
    EXPECT_EQ(hits[0]["row"], 3);
    const auto gone = Events("projectile_gone");
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0]["reason"], "hit");
    // At the head, where the projectile was after its last move.
    EXPECT_NEAR(impact.transform().position().x, flight.lastSeen.x + kSpeed * kStep + kHead.x,
                1e-4);
    EXPECT_FLOAT_EQ(impact.transform().position().y, 0.5f + kHead.y);
    EXPECT_GE(flight.lastSeen.x + kSpeed * kStep + 0.1f, 3.0f - 0.3f - 1e-4f)
        << "it touched the box's left edge";

    // Health is read twice because the impact needs a frame of its own: 100 right after the hit,
    // then 100 - 35 = 65.
    EXPECT_EQ(Health(monster), 100) << "the projectile itself deals nothing";
    Step();
    EXPECT_EQ(Health(monster), 65) << "the impact deals the damage";
}

// All three monsters stand at the same height, so the projectile's path crosses the boxes of the
// other rows as well; only the row keeps it from hitting them. The extra step after the hit lets
// the impact take its 20 from the target.
TEST_F(BulletBaseTest, ABasicProjectilePassesThroughMonstersOfOtherRows) {
    engine::GameObject& above = AddMonster("Above", 1, {2, 0, 0});
    engine::GameObject& below = AddMonster("Below", 3, {3, 0, 0});
    engine::GameObject& target = AddMonster("Target", 2, {5, 0, 0});
    BulletBase& bullet = Fire(Style::Basic, 2, {1, 0.5f, 0});
    StepUntilGone(bullet);
    Step();

    const auto hits = Events("projectile_hit");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]["target"], "Target");
    EXPECT_EQ(Health(above), 100);
    EXPECT_EQ(Health(below), 100);
    EXPECT_EQ(Health(target), 80);
}

// Both boxes coincide, so both contacts fall in the same frame, before the projectile is gone. The
// second must not produce another impact, or one shot would deal its damage twice.
TEST_F(BulletBaseTest, ABasicProjectileTouchingTwoMonstersAtOnceMakesOneImpact) {
    AddMonster("First", 2, {3, 0, 0});
    AddMonster("Second", 2, {3, 0, 0});
    BulletBase& bullet = Fire(Style::Basic, 2, {1, 0.5f, 0});
    StepUntilGone(bullet);
    EXPECT_EQ(Impacts().size(), 1u);
    EXPECT_EQ(Events("projectile_hit").size(), 1u);
}

// In 32 frames of 0.2 the projectile gets from x = 1 to 7.4, past all the monsters. The one in row
// 3 stands between the targets at 3.5 and 5 and must add no impact. The projectile's own damage of
// 50 is not handed on, unlike with Basic and Link.
TEST_F(BulletBaseTest, ACanonFliesOnThroughItsRowWithAnImpactAtEveryMonster) {
    for (float x : {2.0f, 3.5f, 5.0f}) {
        AddMonster("Row2", 2, {x, 0, 0});
    }
    AddMonster("Row3", 3, {4.2f, 0, 0});
    // Impacts that stay, to be counted at the end.
    Load<engine::Template>("templates/Hit.json")
        ->root->GetComponent<BulletAutoDestroy>()
        ->autoDestroy = false;
    BulletBase& bullet = Fire(Style::Canon, 2, {1, 0.5f, 0}, 50);
    Step(FramesIn(1.6));

    const engine::Ref<engine::GameObject> alive(&bullet.gameObject());
    ASSERT_TRUE(alive) << "a Canon projectile never removes itself";
    EXPECT_GT(bullet.transform().position().x, 6.0f);
    const auto impacts = Impacts();
    ASSERT_EQ(impacts.size(), 3u);
    for (const BulletAutoDestroy* impact : impacts) {
        EXPECT_EQ(impact->row, 2);
        EXPECT_EQ(impact->damage, 10) << "the impact keeps its template's damage";
    }
    EXPECT_EQ(Events("projectile_hit").size(), 3u);
    EXPECT_TRUE(Events("projectile_gone").empty());
}

struct LinkPartCase {
    const char* name;
    const char* part;  // "" for the monster's own collider
    bool atRootHeight;
};
void PrintTo(const LinkPartCase& c, std::ostream* os) {
    *os << c.name;
}

class BulletLinkTest : public BulletBaseTest, public ::testing::WithParamInterface<LinkPartCase> {
  protected:
    // A monster of row 1 standing at (4, −1), with a body part sitting 0.8 above its root under its
    // figure.
    engine::GameObject& AddMonsterWithPart(const std::string& part) {
        // The figure adds no offset of its own, so the piece ends up at (3.7, -0.2) in the world,
        // level with the projectile that the test fires at height -0.2.
        engine::World& w = world();
        engine::GameObject& root = AddMonster("Walker", 1, {4, -1, 0});
        if (part.empty()) {
            return root;
        }
        // With the root's collider off, the part is the only thing the projectile can touch, so
        // the explosion height shows how the part was resolved to its monster.
        root.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
        engine::GameObject& figure = w.CreateObject("Figure", &root.transform());
        engine::GameObject& piece = w.CreateObject(part, &figure.transform());
        // The piece gets the monsters' layer and the same row 1 as its root, so that a projectile
        // of row 1 takes it for a target.
        piece.SetLayer(w.layers().IndexOf("Zombies"));
        piece.transform().SetLocalPosition({-0.3f, 0.8f, 0});
        piece.AddComponent<game::BaseOder>()->row = 1;
        piece.AddComponent<engine::BoxCollider2D>()->size = {0.2f, 0.6f};
        if (part == "Body") {
            piece.AddComponent<game::Body>();
        } else if (part == "Seld") {
            piece.AddComponent<game::Seld>();
        } else if (part == "Weapon") {
            piece.AddComponent<game::Weapon>();
        }
        return root;
    }
};

TEST_P(BulletLinkTest, ExplodesAtTheHeightOfTheMonsterItTouched) {
    const LinkPartCase& c = GetParam();
    AddMonsterWithPart(c.part);
    BulletBase& bullet = Fire(Style::Link, 1, {1, -0.2f, 0}, 45);
    const Flight flight = StepUntilGone(bullet);

    const auto impacts = Impacts();
    ASSERT_EQ(impacts.size(), 1u);
    // A Body, Seld or Weapon part stands for its whole monster and gives the root's height of -1.
    // A part without such a component gives its own, -1 + 0.8 = -0.2.
    const float expectedY = c.atRootHeight ? -1.0f : -1.0f + 0.8f;
    EXPECT_FLOAT_EQ(impacts[0]->transform().position().y, expectedY);
    EXPECT_FLOAT_EQ(impacts[0]->transform().position().z, 0.0f);
    EXPECT_NEAR(impacts[0]->transform().position().x, flight.lastSeen.x + kSpeed * kStep, 1e-4)
        << "at the projectile's own x";
    EXPECT_EQ(impacts[0]->row, 1);
    EXPECT_EQ(impacts[0]->damage, 45);
    ASSERT_EQ(Events("projectile_gone").size(), 1u);
    EXPECT_EQ(Events("projectile_gone")[0]["reason"], "hit");
}

INSTANTIATE_TEST_SUITE_P(
    BulletLink, BulletLinkTest,
    ::testing::Values(LinkPartCase{"shieldPartUsesTheRoot", "Seld", true},
                      LinkPartCase{"bodyPartUsesTheRoot", "Body", true},
                      LinkPartCase{"weaponPartUsesTheRoot", "Weapon", true},
                      LinkPartCase{"plainPartUsesItsOwnHeight", "Plain", false},
                      LinkPartCase{"theMonsterItself", "", true}),
    [](const ::testing::TestParamInfo<LinkPartCase>& info) { return info.param.name; });

// Twenty frames carry the projectile from x = 1 to 5, right across the monster at 3, which stands
// in row 0 instead of 2.
TEST_F(BulletBaseTest, ALinkOfAnotherRowPassesThrough) {
    engine::GameObject& other = AddMonster("Other", 0, {3, 0, 0});
    BulletBase& bullet = Fire(Style::Link, 2, {1, 0.5f, 0});
    Step(FramesIn(1.0));
    EXPECT_TRUE(Impacts().empty());
    EXPECT_GT(bullet.transform().position().x, 4.0f);
    EXPECT_EQ(Health(other), 100);
}

TEST_F(BulletBaseTest, ATeleportedLinkDropsAndExplodesBelowItsFloorWithTheDamageBySetDamage) {
    BulletBase& bullet = Fire(Style::Link, 4, {2, 3, 0}, 27);
    // One frame of normal flight makes the projectile Active, and only then does Telepot turn it.
    // The x noted here is the one it must keep all the way down.
    Step();
    const float x = bullet.transform().position().x;
    bullet.Telepot(1.5f);
    EXPECT_TRUE(bullet.isBack);
    EXPECT_FLOAT_EQ(bullet.limitY, 1.5f);
    EXPECT_EQ(bullet.huong, (engine::Vec2{0.0f, -1.0f}));

    // 3 − 0.2 per frame: 1.6 after seven frames, 1.4 (below the floor) after eight.
    Step(7);
    ASSERT_TRUE(Impacts().empty());
    EXPECT_NEAR(bullet.transform().position().y, 1.6f, 1e-4);
    EXPECT_FLOAT_EQ(bullet.transform().position().x, x) << "straight down";
    EXPECT_EQ(StepUntilGone(bullet).frames, 1);

    const auto impacts = Impacts();
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_EQ(impacts[0]->row, 4);
    EXPECT_EQ(impacts[0]->damage, 27);
    EXPECT_NEAR(impacts[0]->transform().position().y, 1.4f, 1e-4) << "where it dropped below";
    ASSERT_EQ(Events("projectile_gone").size(), 1u);
    EXPECT_EQ(Events("projectile_gone")[0]["reason"], "drop");
    EXPECT_TRUE(Events("projectile_hit").empty());
    EXPECT_FALSE(t.log.Contains("has no receiver"));
}

// The floor of -5 lies far below the monster, so the contact comes first and decides the reason,
// "hit" instead of "drop". The impact takes the monster's height of 0, not the height at which the
// two touched.
TEST_F(BulletBaseTest, ATeleportedLinkThatMeetsAMonsterOfItsRowOnTheWayDownExplodesThere) {
    AddMonster("Below", 2, {2, 0, 0});
    BulletBase& bullet = Fire(Style::Link, 2, {2, 3, 0});
    Step();
    bullet.Telepot(-5.0f);
    StepUntilGone(bullet);
    ASSERT_EQ(Impacts().size(), 1u);
    EXPECT_FLOAT_EQ(Impacts()[0]->transform().position().y, 0.0f) << "at the monster's height";
    EXPECT_EQ(Events("projectile_gone")[0]["reason"], "hit");
}

struct TelepotStyleCase {
    const char* name;
    Style style;
};
void PrintTo(const TelepotStyleCase& c, std::ostream* os) {
    *os << c.name;
}

class BulletTelepotTest : public BulletBaseTest,
                          public ::testing::WithParamInterface<TelepotStyleCase> {};

// In 20 frames the projectile drops 4, from 3 to -1, and so passes the limit of 2 given to
// Telepot. The floor counts only for Link; these styles just take the new direction.
TEST_P(BulletTelepotTest, OnlyTurnsTheFlightDownwardForOtherStyles) {
    const TelepotStyleCase& c = GetParam();
    BulletBase& bullet = Fire(c.style, 2, {2, 3, 0});
    Step();
    const float x = bullet.transform().position().x;
    bullet.Telepot(2.0f);
    Step(FramesIn(1.0));
    const engine::Ref<engine::GameObject> alive(&bullet.gameObject());
    ASSERT_TRUE(alive);
    EXPECT_NEAR(bullet.transform().position().y, 3.0f - kSpeed * 1.0f, 1e-3);
    EXPECT_FLOAT_EQ(bullet.transform().position().x, x);
    EXPECT_TRUE(Impacts().empty()) << "no drop explosion";
}

INSTANTIATE_TEST_SUITE_P(BulletTelepot, BulletTelepotTest,
                         ::testing::Values(TelepotStyleCase{"basic", Style::Basic},
                                           TelepotStyleCase{"canon", Style::Canon}),
                         [](const ::testing::TestParamInfo<TelepotStyleCase>& info) {
                             return info.param.name;
                         });

// The monster stands at the projectile's own x and in its row, so the two are together from the
// first frame. The state still becomes Active, which shows that the style suppresses the reaction.
TEST_F(BulletBaseTest, ALazeNeitherMovesNorReacts) {
    engine::GameObject& monster = AddMonster("Walker", 2, {1, 0, 0});
    BulletBase& bullet = Fire(Style::Laze, 2, {1, 0.5f, 0});
    Step(FramesIn(1.0));
    EXPECT_EQ(bullet.state, StateBullet::Active);
    EXPECT_FLOAT_EQ(bullet.transform().position().x, 1.0f);
    EXPECT_TRUE(Impacts().empty());
    EXPECT_EQ(Health(monster), 100);
    EXPECT_TRUE(Events("projectile_hit").empty());
}

struct RowOrderCase {
    const char* name;
    int row;
    bool withImage;
    int order;
};
void PrintTo(const RowOrderCase& c, std::ostream* os) {
    *os << c.name;
}

class BulletRowOrderTest : public BulletBaseTest,
                           public ::testing::WithParamInterface<RowOrderCase> {};

TEST_P(BulletRowOrderTest, ARowSortsThePictureThroughTheProjectilesBaseOderOnlyWithAnImage) {
    const RowOrderCase& c = GetParam();
    engine::GameObject& projectile = Spawn("templates/Pea.json", {0, 0, 0});
    auto* bullet = projectile.GetComponent<BulletBase>();
    // Without an image the row is still stored but nothing is sorted. The check below reads the
    // renderer from the child object, so it sees the picture's order even when this pointer is
    // null.
    if (!c.withImage) {
        bullet->image = nullptr;
    }
    world().SendMessage(projectile, "SetRowOder", c.row);
    EXPECT_EQ(bullet->Row(), c.row);
    EXPECT_EQ(projectile.transform()
                  .Find("Image")
                  ->gameObject()
                  .GetComponent<engine::SpriteRenderer>()
                  ->sortingOrder,
              c.order);
}

// The projectile's BaseOder has the default bases and offset 2.
INSTANTIATE_TEST_SUITE_P(
    BulletRowOrders, BulletRowOrderTest,
    ::testing::Values(RowOrderCase{"row0", 0, true, 7}, RowOrderCase{"row1", 1, true, 17},
                      RowOrderCase{"row2", 2, true, 27}, RowOrderCase{"row3", 3, true, 37},
                      RowOrderCase{"row4", 4, true, 47}, RowOrderCase{"row5", 5, true, 99},
                      RowOrderCase{"noImageRow1", 1, false, 99},
                      RowOrderCase{"noImageRow4", 4, false, 99}),
    [](const ::testing::TestParamInfo<RowOrderCase>& info) { return info.param.name; });

}  // namespace bullet_base_test
