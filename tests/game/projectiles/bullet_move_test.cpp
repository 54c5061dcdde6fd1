/*
 * Checks a second kind of projectile, which flies along its row, bursts on the first monster it
 * meets and passes its row on to its trail and its impact. Each test spawns the bolt, sends it a
 * row through the SetOderByRow message and then reads its position, its picture's order or the
 * rows noted by a RowProbe. Unlike BulletBase, the bolt hits monsters of any row and hands no
 * damage to its impact. The row has two ways in: the message also sorts the picture, while SetRow
 * only stores the row and tells the trail.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/BulletMove.h"
#include "projectile_fixture.h"

namespace bullet_move_test {

using game::BulletAutoDestroy;
using game::BulletMove;
using game::StateBullet;
using game::Style;
using projectile_testing::FramesIn;
using projectile_testing::kStep;
using projectile_testing::ProjectileTest;
using projectile_testing::RowProbe;

// The fixture bolt (templates/Bolt.json): speed 4, head 0.1 ahead, picture offset 1, a trail.
class BulletMoveTest : public ProjectileTest {
  protected:
    // The row is sent before the first frame, so each bolt made here has already told its trail
    // once; the probe's list starts with that row.
    BulletMove& Bolt(int row, engine::Vec3 at) {
        engine::GameObject& bolt = Spawn("templates/Bolt.json", at);
        world().SendMessage(bolt, "SetOderByRow", row);
        return *bolt.GetComponent<BulletMove>();
    }
    // The probe keeps the rows in the order they arrive, so comparing the whole list also catches
    // a message that came twice or not at all.
    static const RowProbe& Trail(const BulletMove& bolt) {
        return *bolt.transform().Find("Trail")->gameObject().GetComponent<RowProbe>();
    }
    static int PictureOrder(const BulletMove& bolt) {
        return bolt.transform()
            .Find("Image")
            ->gameObject()
            .GetComponent<engine::SpriteRenderer>()
            ->sortingOrder;
    }
};

struct FlightCase {
    const char* name;
    Style style;
    bool moves;
};
void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.name;
}

class BulletMoveFlightTest : public BulletMoveTest,
                             public ::testing::WithParamInterface<FlightCase> {};

// Each style becomes Active, but only Basic moves: ten frames of 0.2 take it from 0 to 2. The
// second half forces another state and shows that Basic, too, stands still outside Active.
TEST_P(BulletMoveFlightTest, OnlyABasicBoltFlies) {
    const FlightCase& c = GetParam();
    BulletMove& bolt = Bolt(2, {0, 5, 0});
    bolt.style = c.style;
    EXPECT_EQ(bolt.state, StateBullet::None);
    Step(10);
    EXPECT_EQ(bolt.state, StateBullet::Active);
    EXPECT_NEAR(bolt.transform().position().x, c.moves ? 4.0f * 10 * kStep : 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(bolt.transform().position().y, 5.0f);

    bolt.state = StateBullet::Advanture;
    const float x = bolt.transform().position().x;
    Step(5);
    EXPECT_FLOAT_EQ(bolt.transform().position().x, x) << "not while it is not Active";
}

INSTANTIATE_TEST_SUITE_P(BulletMoveFlight, BulletMoveFlightTest,
                         ::testing::Values(FlightCase{"basic", Style::Basic, true},
                                           FlightCase{"link", Style::Link, false},
                                           FlightCase{"canon", Style::Canon, false},
                                           FlightCase{"laze", Style::Laze, false}),
                         [](const ::testing::TestParamInfo<FlightCase>& info) {
                             return info.param.name;
                         });

// The bolt has row 1 and the monster row 3, yet they collide. The row reaches the impact as a
// message that BulletAutoDestroy does not take up, so its own row stays 0 while the probe beside
// it notes a single 1. The log check confirms that the message found a receiver.
TEST_F(BulletMoveTest, HitsAMonsterOfAnyRowAndTellsItsImpactTheRowButNoDamage) {
    AddMonster("Walker", 3, {2, 0, 0});
    BulletMove& bolt = Bolt(1, {0, 0.5f, 0});
    const engine::Ref<engine::GameObject> alive(&bolt.gameObject());
    // Contact comes after about eight frames; the limit of 40 only keeps a bolt that misses from
    // looping forever. The reference is taken before the first step because the bolt must not be
    // touched once it is gone.
    for (int i = 0; i < FramesIn(2.0) && alive; ++i) {
        Step();
    }
    ASSERT_FALSE(alive) << "it removes itself on contact";

    const auto impacts = Impacts();
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_EQ(impacts[0]->damage, 10) << "the impact keeps its template's damage";
    EXPECT_EQ(impacts[0]->row, 0) << "an impact without SetOderByRow never learns the row";
    const auto* probe = impacts[0]->gameObject().GetComponent<RowProbe>();
    EXPECT_EQ(probe->rows, std::vector<int>{1});
    const auto gone = Events("projectile_gone");
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0]["reason"], "hit");
    EXPECT_FALSE(t.log.Contains("has no receiver"));
}

// The decoy shares the bolt's row and stands in its path, from x = 0 to 4 in 20 frames, so the
// layer is the only reason for the missing hit.
TEST_F(BulletMoveTest, IgnoresWhatIsNotOnTheMonstersLayer) {
    AddMonster("Decoy", 1, {1, 0, 0}, 100, "Plants");
    BulletMove& bolt = Bolt(1, {0, 0.5f, 0});
    Step(FramesIn(1.0));
    const engine::Ref<engine::GameObject> alive(&bolt.gameObject());
    EXPECT_TRUE(alive);
    EXPECT_TRUE(Impacts().empty());
}

struct OrderCase {
    const char* name;
    int row;
    int order;
};
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class BulletMoveOrderTest : public BulletMoveTest,
                            public ::testing::WithParamInterface<OrderCase> {};

TEST_P(BulletMoveOrderTest, SortsItsPictureByRowPlusItsDeltaAndTellsItsTrail) {
    const OrderCase& c = GetParam();
    BulletMove& bolt = Bolt(c.row, {0, 0, 0});
    EXPECT_EQ(bolt.Row(), c.row);
    EXPECT_EQ(PictureOrder(bolt), c.order);
    EXPECT_EQ(Trail(bolt).rows, std::vector<int>{c.row}) << "the trail hears of every row";
}

// Rows 0 to 4 give 5 * row + 5 plus the picture offset 1, so row 3 gives 21. Rows on either side
// of that range, such as -1 and 5, are stored and passed to the trail all the same, but the
// picture shows 99.
INSTANTIATE_TEST_SUITE_P(BulletMoveOrders, BulletMoveOrderTest,
                         ::testing::Values(OrderCase{"row0", 0, 6}, OrderCase{"row1", 1, 11},
                                           OrderCase{"row2", 2, 16}, OrderCase{"row3", 3, 21},
                                           OrderCase{"row4", 4, 26}, OrderCase{"row5", 5, 99},
                                           OrderCase{"rowMinusOne", -1, 99}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                             return info.param.name;
                         });

// The picture keeps 16, the order of row 2; sorted for row 4 it would be 26. Code that needs the
// picture to follow must send the message instead.
TEST_F(BulletMoveTest, WritingTheRowTellsTheTrailButSortsNothing) {
    BulletMove& bolt = Bolt(2, {0, 0, 0});
    bolt.SetRow(4);
    EXPECT_EQ(bolt.Row(), 4);
    EXPECT_EQ(Trail(bolt).rows, (std::vector<int>{2, 4}));
    EXPECT_EQ(PictureOrder(bolt), 16);
}

TEST_F(BulletMoveTest, ATrailThatLeadsBackToTheBoltIsToldOnce) {
    engine::GameObject& bolt = Spawn("templates/Bolt.json", {0, 0, 0});
    auto* move = bolt.GetComponent<BulletMove>();
    // The bolt becomes its own trail, so the row it passes on comes straight back to it. If that
    // second delivery were passed on again, the message would circle without end.
    move->missleSoft = &bolt;
    world().SendMessage(bolt, "SetOderByRow", 3);
    EXPECT_EQ(move->Row(), 3);
    EXPECT_EQ(PictureOrder(*move), 21);
}

}  // namespace bullet_move_test
