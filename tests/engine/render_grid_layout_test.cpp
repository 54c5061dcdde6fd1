/*
 * Checks where GridLayout puts the children of a table: row by row from the top left, skipping
 * inactive ones, with a child added later taking the next free cell after one more step.
 */
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/render/GridLayout.h"
#include "engine/render/UIRect.h"
#include "support/TestWorld.h"

namespace {

TEST(RenderGridLayoutTest, PlacesActiveChildrenInRowsFromTheTopLeft) {
    testing_support::TestWorld t;
    engine::RegisterEngineTypes(t.types);
    auto& world = t.world();
    engine::GameObject& table = world.CreateObject("table");
    table.AddComponent<engine::UIRect>()->size = {320, 200};
    auto* grid = table.AddComponent<engine::GridLayout>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->columns = 2;
    grid->padding = {5, 5};
    std::vector<engine::GameObject*> cards;
    for (int i = 0; i < 4; ++i) {
        cards.push_back(&world.CreateObject("card", &table.transform()));
    }
    cards[1]->SetActive(false);  // hidden cards take no place
    // Positions are read after a step, which is when the layout places the children.
    t.Step();
    struct Expected {
        int card;
        float x, y;
    };
    // The table spans -160 to 160 and 100 down to -100 about its centre. Padding and half a cell
    // put the first centre at -160 + 5 + 50 = -105 and 100 - 5 - 25 = 70. The next column is 100 +
    // 10 further right, the next row 50 + 20 lower. Card 2 takes the place card 1 would have had.
    for (Expected e : {Expected{0, -105, 70}, Expected{2, 5, 70}, Expected{3, -105, 0}}) {
        EXPECT_FLOAT_EQ(cards[e.card]->transform().localPosition().x, e.x) << e.card;
        EXPECT_FLOAT_EQ(cards[e.card]->transform().localPosition().y, e.y) << e.card;
    }
    // A card made later is placed in the frame it appears.
    engine::GameObject& late = world.CreateObject("late", &table.transform());
    // Three active cards fill the first three cells, so the late one gets the second column of the
    // second row.
    t.Step();
    EXPECT_FLOAT_EQ(late.transform().localPosition().x, 5);
    EXPECT_FLOAT_EQ(late.transform().localPosition().y, 0);
}

}  // namespace
