/*
 * Checks that grid data gets from content files into live components. One test instantiates a cell
 * template and copies the result again; the others load the plant table and hand its records to a
 * seed card, which passes picture and price on to its linked display elements. The fixture
 * registers engine, content and grid types before a test loads anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "game/content/ContentTypes.h"
#include "game/grid/Cell.h"
#include "game/grid/GamePlantItem.h"
#include "game/grid/GridTypes.h"
#include "support/TestWorld.h"

namespace {

class GridDataTest : public ::testing::Test {
  protected:
    GridDataTest() : t(HEDGEROW_TEST_DATA "/battle") {
        engine::RegisterEngineTypes(t.types);
        game::RegisterContentTypes(t.types);
        game::RegisterGridTypes(t.types);
    }
    // A failed load is reported with its error text but does not stop the test, and the reference
    // returned is then empty. Callers therefore assert it before they use it.
    template <class T>
    engine::AssetRef<T> Load(const std::string& path) {
        std::string error;
        auto asset = t.assets->TryLoad<T>(path, error);
        EXPECT_TRUE(asset) << error;
        return engine::AssetRef<T>(asset, path);
    }
    testing_support::TestWorld t;
};

TEST_F(GridDataTest, CellReadsItsFieldsByName) {
    const auto cellTemplate = Load<engine::Template>("templates/cell.json");
    ASSERT_TRUE(cellTemplate);
    engine::GameObject& copy = t.world().Instantiate(*cellTemplate->root);
    const auto* cell = copy.GetComponent<game::Cell>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Id(), 4);
    EXPECT_EQ(cell->Row(), 3);
    EXPECT_EQ(cell->Colum(), 6);
    EXPECT_TRUE(cell->HasPlant());
    // "type" names the component in content, so the kind keeps its field default there.
    EXPECT_EQ(cell->Type(), game::Cell::ObjectType::Cell);

    // The kind is changed on the live object and that object is copied, so the check covers
    // run-time state and not just values read from the template.
    copy.GetComponent<game::Cell>()->SetType(game::Cell::ObjectType::Plant);
    const auto* copied = t.world().Instantiate(copy).GetComponent<game::Cell>();
    EXPECT_EQ(copied->Type(), game::Cell::ObjectType::Plant) << "a copy keeps the kind";
    EXPECT_EQ(copied->Row(), 3);
}

TEST_F(GridDataTest, FillingASeedCardShowsThePlantsPictureAndPrice) {
    const auto plants = Load<game::DataPlants>("tables/DataPlants.json");
    ASSERT_TRUE(plants);
    const game::DataPlants::Plant& pea = plants->plants[0];
    // The prices and paths expected below belong to this record, so the test stops here if the
    // table's order changes.
    ASSERT_EQ(pea.name, "Pea");

    engine::GameObject& card = t.world().CreateObject("Card");
    auto* icon = card.AddComponent<engine::Image>();
    engine::GameObject& value = t.world().CreateObject("Value", &card.transform());
    auto* text = value.AddComponent<engine::Text>();
    auto* item = card.AddComponent<game::GamePlantItem>();
    // The links are set by hand, as no template fills them here.
    item->icon = icon;
    item->price = text;
    // -1 marks a card that has not been given a record yet.
    EXPECT_EQ(item->Id(), -1);

    item->SetPlantData(pea);
    EXPECT_EQ(item->Id(), pea.id);
    EXPECT_EQ(item->Txtprice(), 100);
    EXPECT_EQ(text->text, "100");
    EXPECT_EQ(item->Sprite().path(), "pictures/pea.svg");
    EXPECT_EQ(icon->picture.get(), pea.icon.get());
    EXPECT_EQ(item->Target().path(), "templates/preview.json") << "the drag ghost";
    EXPECT_EQ(item->Temp().path(), "templates/walker.json") << "the cell preview";
    EXPECT_EQ(item->PlantData().name, "Pea");

    // Changing this local copy to 5 must leave the card's price at 100.
    game::DataPlants::Plant copy = item->PlantData();
    copy.price = 5;
    EXPECT_EQ(item->PlantData().price, 100) << "the card keeps its own copy";

    // The single setters also have to update the linked elements, not only the stored value.
    item->SetTxtprice(25);
    EXPECT_EQ(text->text, "25");
    item->SetSprite(plants->plants[1].icon);
    EXPECT_EQ(icon->picture.path(), "pictures/sprout.svg");
}

TEST_F(GridDataTest, SeedCardWithoutItsElementsStillKeepsTheRecord) {
    const auto plants = Load<game::DataPlants>("tables/DataPlants.json");
    ASSERT_TRUE(plants);
    engine::GameObject& card = t.world().CreateObject("Bare");
    auto* item = card.AddComponent<game::GamePlantItem>();
    // Both icon and price are unset here, so the setters behind this call must skip the display
    // and still store the record.
    item->SetPlantData(plants->plants[2]);
    EXPECT_EQ(item->Id(), 2);
    EXPECT_EQ(item->Txtprice(), 75);
    EXPECT_FALSE(item->Target()) << "a record without a ghost template";
}

}  // namespace
