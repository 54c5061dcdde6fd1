/*
 * Checks the sorting order that a strike gives its sprites and particle systems when it receives
 * its row. The row arrives by message inside MakeStrike, so the orders are read straight after it,
 * without stepping a frame. Rows of the grid get an order from the template's values; other rows
 * leave the template's orders as they were.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "strike_fixture.h"

namespace strike_order_test {

using strike_testing::StrikeTest;

constexpr const char* kSorted = "templates/SortedStrike.json";

class StrikeOrderTest : public StrikeTest {
  protected:
    struct Orders {
        std::vector<int> sprites;    // root, Flash, Spark, Hidden
        std::vector<int> particles;  // root, Flash, Hidden
    };
    // Passes true to include inactive children; otherwise the hidden sprite and the hidden
    // particles would be missing from the lists.
    static Orders OrdersOf(const engine::GameObject& strike) {
        Orders o;
        for (auto* s : strike.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            o.sprites.push_back(s->sortingOrder);
        }
        for (auto* p : strike.GetComponentsInChildren<engine::ParticleSystem>(true)) {
            o.particles.push_back(p->sortingOrder);
        }
        return o;
    }
};

struct RowCase {
    const char* name;
    int row;
    int base3;  // minOderRow3 of the template
    int add;    // addOderByType of the template
    // The row's base plus add. For row 2 the base is base3, so 25 + 3 gives 28.
    int order;
};
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class StrikeRowOrderTest : public StrikeOrderTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(StrikeRowOrderTest, SortsEveryPictureAndTheShownParticlesForItsRow) {
    const RowCase& c = GetParam();
    // Both values must be in the template before the copy is made, because the row message sorts
    // the copy at once.
    game::MonterAttack& shape = StrikeTemplate(kSorted);
    shape.minOderRow3 = c.base3;
    shape.addOderByType = c.add;
    game::MonterAttack& strike = MakeStrike(c.row, {0, 0, 0}, 10, kSorted);

    EXPECT_EQ(strike.Row(), c.row);
    const Orders o = OrdersOf(strike.gameObject());
    const int o_ = c.order;
    EXPECT_EQ(o.sprites, (std::vector<int>{o_, o_, o_, o_})) << "hidden pictures too";
    EXPECT_EQ(o.particles, (std::vector<int>{o_, o_, 7})) << "hidden particles keep theirs";
}

// With an add of 3 the orders climb by 10 per row, from 8 to 48. The last case moves the base of
// row 2 to 60 and the add to 1, giving 61, which shows that the template's value is used and not a
// fixed band.
INSTANTIATE_TEST_SUITE_P(
    StrikeRowOrder, StrikeRowOrderTest,
    ::testing::Values(RowCase{"topRow", 0, 25, 3, 8}, RowCase{"row1", 1, 25, 3, 18},
                      RowCase{"middleRow", 2, 25, 3, 28}, RowCase{"row3", 3, 25, 3, 38},
                      RowCase{"bottomRow", 4, 25, 3, 48},
                      RowCase{"ownBandOfTheTemplate", 2, 60, 1, 61}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

class StrikeOffGridTest : public StrikeOrderTest, public ::testing::WithParamInterface<int> {};

TEST_P(StrikeOffGridTest, RowOutsideTheGridIsStoredAndSortsNothing) {
    game::MonterAttack& strike = MakeStrike(GetParam(), {0, 0, 0}, 10, kSorted);
    EXPECT_EQ(strike.Row(), GetParam());
    const Orders o = OrdersOf(strike.gameObject());
    // These are the template's own orders, all different, so a partial sort would show up.
    EXPECT_EQ(o.sprites, (std::vector<int>{1, 3, 5, 6}));
    EXPECT_EQ(o.particles, (std::vector<int>{2, 4, 7}));
}

// Rows run from 0 to 4, so these are the nearest values outside on either side.
INSTANTIATE_TEST_SUITE_P(StrikeOffGrid, StrikeOffGridTest, ::testing::Values(5, -1));

}  // namespace strike_order_test
