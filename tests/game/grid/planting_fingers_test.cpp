/*
 * Drags cards with two pointer ids at once and checks that the drags stay separate while they
 * share one sun count and one set of cells. Both drags can begin on the same sun, so the price and
 * the cell have to be checked again at each drop. Whichever finger is released first takes what it
 * needs, and the other is judged by what remains.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Text.h"
#include "game/battle/GameManager.h"
#include "game/grid/Cell.h"
#include "game/grid/planting_fixture.h"

namespace {

using planting_testing::FieldTest;
using planting_testing::kCell20;
using planting_testing::kCell21;

// The ids must differ, as they tell the two drags apart. Send marks an id as touch unless it
// equals engine::kMousePointer.
constexpr engine::PointerId kFirst = 1;
constexpr engine::PointerId kSecond = 2;

class PlantingFingersTest : public FieldTest {
  protected:
    // Two Pea cards (price 100) in slots 0 and 2, both dragged at once: the first finger ends
    // over first, then the second over second.
    void DragBoth(engine::Vec2 first, engine::Vec2 second) {
        // Both drags start before either is released, so with 150 sun each passes the check
        // against 100 and gets a ghost.
        PressCard(0, kFirst);
        MoveOnField(first, kFirst);
        PressCard(2, kSecond);
        MoveOnField(second, kSecond);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(Roots("Ghost").size(), 2u) << "each card has its own ghost";
        ReleaseOnField(first, kFirst);
        ReleaseOnField(second, kSecond);
        t.Step();
    }
};

struct TwoCardCase {
    const char* name;
    int sun;
    engine::Vec2 second;
    size_t plants;
    int left;
    // A drop refused for sun turns this to "remove"; one refused for its cell leaves the "add"
    // from the start of the drag.
    const char* secondCue;  // of the second card's price panel
    const char* refused;    // reason for the second drop, or none
};

TEST_F(PlantingFingersTest, EachDropMustStillBeCoveredByTheSunLeftAndFindAFreeCell) {
    // The first drop takes 100 each time. From 150 that leaves 50, too little for the second; in
    // the last case 100 is left, enough, but Cell20 is already taken.
    const TwoCardCase cases[] = {
        {"sun for both", 200, kCell21, 2, 0, "add", nullptr},
        {"sun for one: the second drop is refused", 150, kCell21, 1, 50, "remove", "sun"},
        {"one cell for both: the second drop is refused", 200, kCell20, 1, 100, "add", "cell"},
    };
    for (const TwoCardCase& c : cases) {
        SCOPED_TRACE(c.name);
        game::GameManager& manager = OpenWithCards({0, 1, 0});
        manager.sunNumber = c.sun;
        DragBoth(kCell20, c.second);

        EXPECT_EQ(Roots("Plant").size(), c.plants);
        EXPECT_TRUE(Get<game::Cell>("Grid/Cell20").HasPlant());
        EXPECT_EQ(Get<game::Cell>("Grid/Cell21").HasPlant(), c.plants == 2);
        EXPECT_EQ(manager.sunNumber, c.left);
        EXPECT_EQ(Get<engine::Text>("Hub/Energy/Count").text, std::to_string(c.left));
        EXPECT_EQ(StateOf("Canvas/Card2/PricePanel"), c.secondCue);
        EXPECT_TRUE(Roots("Ghost").empty());
        EXPECT_TRUE(Roots("Preview").empty());
        EXPECT_EQ(Events("plant_placed").size(), c.plants);
        const auto refused = Events("drag_refused");
        ASSERT_EQ(refused.size(), c.refused != nullptr ? 1u : 0u);
        if (c.refused != nullptr) {
            EXPECT_EQ(refused[0]["reason"], c.refused);
        }
    }
}

TEST_F(PlantingFingersTest, EachGhostFollowsItsOwnFinger) {
    OpenWithCards({0, 1, 0});
    PressCard(0, kFirst);
    MoveOnField(kCell20, kFirst);
    PressCard(2, kSecond);
    MoveOnField({0.0f, 3.0f}, kSecond);
    // The first finger moves again after the second drag began, so a ghost that followed the
    // latest pointer would show up here.
    MoveOnField({-3.0f, -1.0f}, kFirst);
    const auto ghosts = Roots("Ghost");
    ASSERT_EQ(ghosts.size(), 2u);
    const engine::Vec3 first = ghosts[0]->transform().position();
    const engine::Vec3 second = ghosts[1]->transform().position();
    EXPECT_LT((first - engine::Vec3{-3.0f, -1.0f, 10.0f}).Length(), 1e-4f);
    EXPECT_LT((second - engine::Vec3{0.0f, 3.0f, 10.0f}).Length(), 1e-4f);
}

TEST_F(PlantingFingersTest, SecondFingerOnACardAlreadyDraggedIsIgnored) {
    game::GameManager& manager = OpenWithCards({0, 1, 2});
    PressCard(0, kFirst);
    MoveOnField(kCell20, kFirst);
    PressCard(0, kSecond);
    MoveOnField(kCell21, kSecond);
    ASSERT_EQ(Roots("Ghost").size(), 1u);
    // The second finger lifts over a free cell with enough sun, yet nothing is planted because it
    // owns no drag.
    ReleaseOnField(kCell21, kSecond);
    t.Step();
    EXPECT_EQ(Roots("Ghost").size(), 1u) << "the first finger still drags";
    EXPECT_TRUE(Roots("Plant").empty());
    ReleaseOnField(kCell20, kFirst);
    t.Step();
    EXPECT_TRUE(Roots("Ghost").empty());
    ASSERT_EQ(Roots("Plant").size(), 1u);
    // The plant lands under the first finger and is paid for once: 300 less 100.
    EXPECT_TRUE(Get<game::Cell>("Grid/Cell20").HasPlant());
    EXPECT_EQ(manager.sunNumber, 200);
}

}  // namespace
