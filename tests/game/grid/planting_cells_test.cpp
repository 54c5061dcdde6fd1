/*
 * Checks which cell a dragged seed card picks as its target, and where the plant ends up. Each
 * case opens the battle scene anew, presses a card, moves the ghost through a list of points and
 * compares target and preview after each move, then releases at the last point. After the drop it
 * compares the planted cells, the plants and the sun left. The first table covers free cells,
 * including two that overlap; the second covers occupied cells and blocked rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/GameManager.h"
#include "game/grid/Cell.h"
#include "game/grid/ItemDrag.h"
#include "game/grid/planting_fixture.h"

namespace {

using planting_testing::FieldTest;

// Cells A (x 0.5 to 1.5) and B (x 1.1 to 2.1) of row 2 overlap; the ghost's box is 0.2 wide.
constexpr engine::Vec2 kOnlyA{0.8f, 0.0f};
// The ghost spans x 1.2 to 1.4 here, inside both A (0.5 to 1.5) and B (1.1 to 2.1).
constexpr engine::Vec2 kBoth{1.3f, 0.0f};
// The ghost spans 1.8 to 2.0, past the right edge of A at 1.5.
constexpr engine::Vec2 kOnlyB{1.9f, 0.0f};
constexpr engine::Vec2 kNowhere{4.0f, 3.5f};

class PlantingCellsTest : public FieldTest {
  protected:
    // Returns the component of the first live ghost, or null when no drag is running.
    game::ItemDrag* Finder() {
        auto ghosts = Roots("Ghost");
        return ghosts.empty() ? nullptr : ghosts[0]->GetComponent<game::ItemDrag>();
    }
    // "none" stands both for no ghost at all and for a ghost without a target.
    std::string TargetName() {
        game::ItemDrag* finder = Finder();
        const engine::GameObject* target = finder != nullptr ? finder->CellTarget().get() : nullptr;
        return target != nullptr ? target->name() : "none";
    }
    // Where the preview stands, by the cell there, or "hidden".
    std::string PreviewIn() {
        auto previews = Roots("Preview");
        if (previews.empty() || !previews[0]->activeSelf()) {
            return "hidden";
        }
        const engine::Vec3 at = previews[0]->transform().position();
        for (const char* name : {"A", "B", "Cell20", "Cell21"}) {
            // The comparison is exact, so the preview has to take the cell's own position; one
            // that merely follows the pointer gives "elsewhere".
            if (Find(std::string("Grid/") + name).transform().position() == at) {
                return name;
            }
        }
        return "elsewhere";
    }
    std::vector<std::string> Planted() {
        std::vector<std::string> cells;
        // The result follows the order of this list, and the expected vectors are compared in
        // order, so they must be written the same way, as in {"A", "B"}.
        for (const char* name : {"A", "B", "Cell20", "Cell21", "Cell00", "Cell40"}) {
            if (Get<game::Cell>(std::string("Grid/") + name).HasPlant()) {
                cells.emplace_back(name);
            }
        }
        return cells;
    }
};

// A point to move to, with the target and the preview expected after that move.
struct Step {
    engine::Vec2 at;
    const char* target;
    const char* preview;
};

struct PathCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> planted;
};

// In the first case the ghost enters A, then B, which takes over as target. Going back to A only
// leaves B, but the ghost still touches a cell, so B stays the target and gets the plant although
// the ghost no longer overlaps it.
TEST_F(PlantingCellsTest, LastFreeCellEnteredIsTheTargetUntilTheGhostLeavesEveryCell) {
    const PathCase cases[] = {
        {"A, then B as well, then back to A only: B stays the target",
         {{kOnlyA, "A", "A"}, {kBoth, "B", "B"}, {kOnlyA, "B", "B"}},
         {"B"}},
        {"A, then B as well, then B only",
         {{kOnlyA, "A", "A"}, {kBoth, "B", "B"}, {kOnlyB, "B", "B"}},
         {"B"}},
        {"B, then A as well, then back to B only: A stays the target",
         {{kOnlyB, "B", "B"}, {kBoth, "A", "A"}, {kOnlyB, "A", "A"}},
         {"A"}},
        {"through A and off every cell", {{kOnlyA, "A", "A"}, {kNowhere, "none", "hidden"}}, {}},
        {"across two cells side by side",
         {{{-3.0f, 0.0f}, "Cell20", "Cell20"}, {{-2.0f, 0.0f}, "Cell21", "Cell21"}},
         {"Cell21"}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithCards({0, 1, 2});
        PressCard(0);
        for (const Step& s : c.steps) {
            MoveOnField(s.at);
            EXPECT_EQ(TargetName(), s.target) << "at x " << s.at.x;
            EXPECT_EQ(PreviewIn(), s.preview) << "at x " << s.at.x;
        }
        // Releasing at the last point visited keeps the drop from entering another cell.
        ReleaseOnField(c.steps.back().at);
        t.Step();
        EXPECT_EQ(Planted(), c.planted);
        EXPECT_EQ(Roots("Plant").size(), c.planted.size());
        // The scene starts with 300 sun and the card costs 100, so 200 is left after a drop that
        // plants.
        EXPECT_EQ(game::GameManager::instance->sunNumber, c.planted.empty() ? 300 : 200);
        EXPECT_TRUE(Roots("Ghost").empty());
        EXPECT_TRUE(Roots("Preview").empty());
    }
}

struct RefusedCase {
    const char* name;
    int level;
    const char* occupied;  // a cell with a plant before the drag, or none
    std::vector<Step> steps;
    std::vector<std::string> planted;  // after the drop, the occupied cell included
};

// An occupied or blocked cell never becomes the target, but it does not push out a free one
// either: with B occupied, moving from A into the overlap keeps A, and the drop plants there.
TEST_F(PlantingCellsTest, OccupiedCellsAndCellsOfBlockedRowsAreNotFound) {
    const RefusedCase cases[] = {
        {"a cell where a plant stands",
         planting_testing::kAllRows,
         "Cell21",
         {{{-2.0f, 0.0f}, "none", "hidden"}},
         {"Cell21"}},
        {"an occupied cell next to a free one the ghost left",
         planting_testing::kAllRows,
         "Cell21",
         {{{-3.0f, 0.0f}, "Cell20", "Cell20"}, {{-2.0f, 0.0f}, "none", "hidden"}},
         {"Cell21"}},
        {"an occupied cell over a free one: the preview stays in the free one",
         planting_testing::kAllRows,
         "B",
         {{kOnlyA, "A", "A"}, {kBoth, "A", "A"}},
         {"A", "B"}},
        {"the top row of a three-row level",
         planting_testing::kThreeRows,
         nullptr,
         {{{-3.0f, 2.0f}, "none", "hidden"}},
         {}},
        {"the bottom row of a three-row level",
         planting_testing::kThreeRows,
         nullptr,
         {{{-3.0f, -2.0f}, "none", "hidden"}},
         {}},
        {"the middle row of a three-row level",
         planting_testing::kThreeRows,
         nullptr,
         {{{-3.0f, 0.0f}, "Cell20", "Cell20"}},
         {"Cell20"}},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithCards({0, 1, 2}, c.level);
        if (c.occupied != nullptr) {
            // Only the flag is set and no plant object is made, which is why the count below
            // leaves this cell out.
            Get<game::Cell>(std::string("Grid/") + c.occupied).SetHasPlant(true);
        }
        PressCard(0);
        for (const Step& s : c.steps) {
            MoveOnField(s.at);
            EXPECT_EQ(TargetName(), s.target) << "at " << s.at.x << ", " << s.at.y;
            EXPECT_EQ(PreviewIn(), s.preview) << "at " << s.at.x << ", " << s.at.y;
        }
        ReleaseOnField(c.steps.back().at);
        t.Step();
        EXPECT_EQ(Planted(), c.planted);
        // With B occupied and {"A", "B"} expected, 2 - 1 = 1 plant object must exist.
        const size_t placed = c.planted.size() - (c.occupied != nullptr ? 1 : 0);
        EXPECT_EQ(Roots("Plant").size(), placed);
        EXPECT_EQ(game::GameManager::instance->sunNumber, placed > 0 ? 200 : 300);
        if (placed == 0) {
            const auto refused = Events("drag_refused");
            ASSERT_EQ(refused.size(), 1u);
            EXPECT_EQ(refused[0]["reason"], "cell");
        }
    }
}

}  // namespace
