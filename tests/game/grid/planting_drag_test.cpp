/*
 * Drags one seed card at a time with pointer input and checks what this leaves in the battle
 * scene. Press, move and release take one frame each: the first move makes a ghost and a preview
 * if the card can be dragged, and the release places a plant and takes its price, or is refused.
 * Results are read from root objects by name, animator states, the sun count and the recorded
 * events. OpenWithCards comes first, as it loads the scene and clears the events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Text.h"
#include "game/battle/GameManager.h"
#include "game/grid/Cell.h"
#include "game/grid/GamePlantItem.h"
#include "game/grid/ItemDrag.h"
#include "game/grid/planting_fixture.h"

namespace {

using planting_testing::FieldTest;
using planting_testing::kCell20;
using planting_testing::kCell21;
using planting_testing::PlantProbe;

// One unit below kCell21 and so one row further down, in row 3; kOffGrid has no cell under it.
constexpr engine::Vec2 kCell31{-2.0f, -1.0f};
constexpr engine::Vec2 kOffGrid{4.0f, 3.5f};

class PlantingDragTest : public FieldTest {
  protected:
    // Looks the object up anew at each call. Roots leaves out objects that are being destroyed, so
    // null means gone or on its way out.
    engine::GameObject* Ghost() {
        auto ghosts = Roots("Ghost");
        return ghosts.empty() ? nullptr : ghosts[0];
    }
    engine::GameObject* Preview() {
        auto previews = Roots("Preview");
        return previews.empty() ? nullptr : previews[0];
    }
    std::string Count() { return Get<engine::Text>("Hub/Energy/Count").text; }
};

TEST_F(PlantingDragTest, DroppingACardOnAFreeCellPlacesThePlantThereAndPaysItsPrice) {
    game::GameManager& manager = OpenWithCards({0, 1, 2});
    // The path crosses Cell31 before it ends on Cell21, so the checks below also show that a cell
    // merely passed over gets no plant.
    DragCard(0, {kCell31, kCell21});
    t.Step();

    const std::vector<engine::GameObject*> plants = Roots("Plant");
    ASSERT_EQ(plants.size(), 1u);
    engine::GameObject& plant = *plants[0];
    EXPECT_TRUE(plant.activeSelf());
    EXPECT_EQ(plant.transform().position(), (engine::Vec3{-2.0f, 0.0f, 0.0f}));
    const auto* probe = plant.GetComponent<PlantProbe>();
    // PlantProbe copies these values in OnEnable, so they show the state at activation. Its
    // defaults are -1, false and -1, which keeps plant id 0 distinct from an id that was not yet
    // set.
    EXPECT_EQ(probe->idAtStart, 0) << "the record is set before the plant is active";
    EXPECT_TRUE(probe->cellAtStart) << "and so is the cell";
    EXPECT_EQ(probe->rowAtStart, 2);
    EXPECT_EQ(probe->Cell().get(), &Find("Grid/Cell21"));
    EXPECT_EQ(probe->PlantData().name, "Pea");
    EXPECT_EQ(probe->TimeReload(), 1.5f);
    EXPECT_EQ(probe->DamagePerShoot(), 20);
    const auto& figure = Find("Plant/Figure");
    EXPECT_EQ(figure.GetComponent<game::BaseOder>()->Row(), 2) << "the whole plant takes the row";
    // The row part of the sorting order grows by 10 a row: 25 for row 2 here, 35 for row 3 in the
    // preview test below.
    EXPECT_EQ(figure.GetComponent<engine::SkeletonAnimation>()->sortingOrder(), 25 + 4);

    EXPECT_TRUE(Get<game::Cell>("Grid/Cell21").HasPlant());
    EXPECT_FALSE(Get<game::Cell>("Grid/Cell31").HasPlant());
    // 300 sun at the start less the price of 100.
    EXPECT_EQ(manager.sunNumber, 200);
    EXPECT_EQ(Count(), "200");
    EXPECT_EQ(StateOf("Hub/Energy"), "remove");
    EXPECT_EQ(StateOf("Canvas/Card0/PricePanel"), "add");
    EXPECT_EQ(Ghost(), nullptr);
    EXPECT_EQ(Preview(), nullptr);

    const auto placed = Events("plant_placed");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]["plant"], 0);
    EXPECT_EQ(placed[0]["cell"], 5);
    EXPECT_EQ(placed[0]["row"], 2);
    EXPECT_EQ(placed[0]["colum"], 1);
    EXPECT_EQ(placed[0]["price"], 100);
    EXPECT_EQ(placed[0]["sun"], 200);
    EXPECT_EQ(Events("sun_spent").size(), 1u);
}

TEST_F(PlantingDragTest, GhostFollowsThePointerAndThePreviewStandsInTheFreeCellUnderIt) {
    OpenWithCards({0, 1, 2});
    PressCard(2);
    EXPECT_EQ(Ghost(), nullptr) << "a press alone makes nothing";

    MoveOnField({0.0f, 3.5f});
    engine::GameObject* ghost = Ghost();
    ASSERT_NE(ghost, nullptr);
    // The point goes from world units to pixels and back, 72 pixels to a unit, so the ghost is
    // compared with a tolerance.
    EXPECT_LT((ghost->transform().position() - engine::Vec3{0.0f, 3.5f, 10.0f}).Length(), 1e-4f)
        << "at the pointer, in front of the field";
    EXPECT_EQ(Find("Ghost/Figure").GetComponent<engine::SkeletonAnimation>()->sortingOrder(), 90);
    engine::GameObject* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->activeSelf()) << "hidden until a free cell is under the ghost";
    // The panel's cue comes when the drag begins, before anything is dropped or paid.
    EXPECT_EQ(StateOf("Canvas/Card2/PricePanel"), "add");

    // The pointer is off the cell's point by 0.2 and 0.1. The ghost keeps that offset, while the
    // preview snaps to the cell at exactly (-2, -1).
    MoveOnField(kCell31 + engine::Vec2{0.2f, 0.1f});
    EXPECT_LT((ghost->transform().position() - engine::Vec3{-1.8f, -0.9f, 10.0f}).Length(), 1e-4f);
    EXPECT_TRUE(preview->activeSelf());
    EXPECT_EQ(preview->transform().position(), (engine::Vec3{-2.0f, -1.0f, 0.0f}));
    EXPECT_EQ(Find("Preview/Figure").GetComponent<engine::SkeletonAnimation>()->sortingOrder(),
              35 + 2);
    EXPECT_EQ(ghost->GetComponent<game::ItemDrag>()->CellTarget().get(), &Find("Grid/Cell31"));

    // Leaving the grid hides the preview and empties the target but destroys neither object, so
    // both pointers are still good here.
    MoveOnField(kOffGrid);
    EXPECT_FALSE(preview->activeSelf());
    EXPECT_FALSE(ghost->GetComponent<game::ItemDrag>()->CellTarget());

    ReleaseOnField(kOffGrid);
    t.Step();
    EXPECT_EQ(Ghost(), nullptr);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_TRUE(Roots("Plant").empty());
    EXPECT_EQ(game::GameManager::instance->sunNumber, 300) << "nothing is paid";
    const auto refused = Events("drag_refused");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0]["reason"], "cell");
}

// One amount of sun and its outcome; placed also says whether a ghost and a preview appear during
// the drag.
struct SunCase {
    const char* name;
    int sun;
    bool placed;
    int left;
    const char* cue;  // of the card's price panel
};

TEST_F(PlantingDragTest, CardDraggedWithTooLittleSunOnlyPlaysRemove) {
    const SunCase cases[] = {
        {"one short of the price", 99, false, 99, "remove"},
        {"exactly the price", 100, true, 0, "add"},
        {"none at all", 0, false, 0, "remove"},
    };
    for (const SunCase& c : cases) {
        SCOPED_TRACE(c.name);
        game::GameManager& manager = OpenWithCards({0, 1, 2});
        // Set after OpenWithCards, because loading the scene and starting the game put their own
        // amount in place. Reopening for each case also keeps the event counts separate.
        manager.sunNumber = c.sun;
        PressCard(0);
        MoveOnField(kCell21);
        // The price is checked when the drag begins: 99 against 100 gives no ghost at all, whereas
        // 100 is enough and leaves 0.
        EXPECT_EQ(Ghost() != nullptr, c.placed);
        EXPECT_EQ(Preview() != nullptr, c.placed);
        ReleaseOnField(kCell21);
        t.Step();
        EXPECT_EQ(Roots("Plant").size(), c.placed ? 1u : 0u);
        EXPECT_EQ(Get<game::Cell>("Grid/Cell21").HasPlant(), c.placed);
        EXPECT_EQ(manager.sunNumber, c.left);
        EXPECT_EQ(StateOf("Canvas/Card0/PricePanel"), c.cue);
        if (!c.placed) {
            const auto refused = Events("drag_refused");
            ASSERT_EQ(refused.size(), 1u);
            EXPECT_EQ(refused[0]["reason"], "sun");
            EXPECT_EQ(StateOf("Hub/Energy"), "idle") << "the energy bar is not touched";
        }
    }
}

TEST_F(PlantingDragTest, CardWithoutAGhostTemplateDoesNothingAtAll) {
    game::GameManager& manager = OpenWithCards({0, 1, 2});
    manager.sunNumber = 0;  // too little sun would otherwise play "remove"
    // Counting all objects catches a leftover that a search by name or among the roots would miss.
    const size_t objects = t.world().objectCount();
    PressCard(1);
    MoveOnField(kCell20);
    EXPECT_EQ(t.world().objectCount(), objects);
    ReleaseOnField(kCell20);
    t.Step();
    EXPECT_EQ(t.world().objectCount(), objects);
    EXPECT_EQ(StateOf("Canvas/Card1/PricePanel"), "idle");
    EXPECT_FALSE(Get<game::Cell>("Grid/Cell20").HasPlant());
    EXPECT_EQ(manager.sunNumber, 0);
    const auto refused = Events("drag_refused");
    ASSERT_EQ(refused.size(), 1u);
    // With no sun either, this reason shows that the missing template is found before the price is
    // looked at.
    EXPECT_EQ(refused[0]["reason"], "no ghost");
}

TEST_F(PlantingDragTest, CardHiddenInTheMiddleOfADragTakesItsGhostAndPreviewAlong) {
    game::GameManager& manager = OpenWithCards({0, 1, 2});
    PressCard(0);
    MoveOnField(kCell21);
    ASSERT_NE(Ghost(), nullptr);
    // The pointer is still down when the card goes inactive, so the drag has to clean up without a
    // release.
    Find("Canvas/Card0").SetActive(false);
    t.Step();
    EXPECT_EQ(Ghost(), nullptr);
    EXPECT_EQ(Preview(), nullptr);
    // The late release belongs to a drag that has already ended, so it must neither plant nor pay.
    ReleaseOnField(kCell21);
    EXPECT_TRUE(Roots("Plant").empty());
    EXPECT_EQ(manager.sunNumber, 300);
}

}  // namespace
