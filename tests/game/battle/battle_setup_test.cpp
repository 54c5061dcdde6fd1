/*
 * Checks how a battle is set up from the stored prefs and its level record, and how the opening
 * then plays from StartGame to the start of the wave. A test opens the scene through the fixture,
 * starts the game with chosen plants and magic, steps frames, and reads the controller, the scene
 * objects or the traced events. Open empties the event list and loads the scene again, so a test
 * that loops over cases sees just the current battle, while prefs written by one case stay for the
 * next. Times are counted from the StartGame call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "game/battle/GameManager.h"
#include "game/battle/battle_fixture.h"
#include "game/content/TableOrder.h"
#include "game/grid/BaseOder.h"
#include "game/grid/Cell.h"
#include "game/grid/GamePlantItem.h"
#include "game/skills/CrowSkill.h"

namespace {

using battle_testing::BattleTest;
namespace fixture = battle_testing;

// The prefs have to be written before Open, because the controller reads them while the scene
// loads.
TEST_F(BattleTest, SetupReadsTheStoredProgressAndStartsWithThreeHundredSun) {
    t.prefs.SetInt(game::kUnlockLevelKey, 4);
    t.prefs.SetInt(game::kPlayerGoldKey, 1234);
    game::GameManager& manager = Open(fixture::kThreeRows);
    EXPECT_EQ(manager.Level(), fixture::kThreeRows);
    EXPECT_EQ(manager.LevelUnlock, 4);
    EXPECT_EQ(manager.totalGold, 1234);
    EXPECT_EQ(manager.SunNumber(), 300) << "the field default is 200; set-up makes it 300";
    EXPECT_EQ(manager.gold, 0);
    EXPECT_TRUE(manager.plantDefaultLevel.empty());
    EXPECT_TRUE(Find("Tables").activeSelf()) << "the pre-battle table opens";
    EXPECT_FALSE(Find("Gift").activeSelf());
}

// Loads the scene without Open, which would store a selected level; here that key has to be absent
// and read as level 0.
TEST_F(BattleTest, AbsentProgressReadsAsTheBattleDefaults) {
    t.world().SetSceneSource(&scenes);
    ASSERT_TRUE(t.world().LoadSceneNow("Game"));
    game::GameManager& manager = *game::GameManager::instance;
    EXPECT_EQ(manager.level, 0);
    EXPECT_EQ(manager.LevelUnlock, game::kUnlockDefaultBattle);
    EXPECT_EQ(manager.totalGold, game::kGoldDefaultBattle);
}

TEST_F(BattleTest, RowLayoutBlocksTheRowsThatTheLevelDoesNotPlay) {
    struct Case {
        int level;
        int numberRow;
        std::set<int> blockers;
        std::set<int> openRows;
    };
    // Three rows are the middle ones: blockers 0 and 3 stand, and rows 1 to 3 are open. One row is
    // row 2, with all four blockers up. Levels of two or four rows have no blockers and keep all
    // five rows open, just like a level of five.
    const Case cases[] = {
        {fixture::kFiveRows, 5, {}, {0, 1, 2, 3, 4}}, {fixture::kThreeRows, 3, {0, 3}, {1, 2, 3}},
        {fixture::kOneRow, 1, {0, 1, 2, 3}, {2}},     {fixture::kTwoRows, 2, {}, {0, 1, 2, 3, 4}},
        {fixture::kFourRows, 4, {}, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("NumberRow " + std::to_string(c.numberRow));
        const game::GameManager& manager = Open(c.level);
        EXPECT_EQ(manager.NumberRow, c.numberRow);
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(Find("Blockers/Blocker" + std::to_string(b)).activeSelf(),
                      c.blockers.count(b) == 1)
                << "blocker " << b;
        }
        // A blocked cell stays in GridCell with its collider switched off, so the list keeps its
        // length and order in every layout.
        for (const auto& object : manager.GridCell) {
            const int row = object->GetComponent<game::Cell>()->Row();
            EXPECT_EQ(object->GetComponent<engine::BoxCollider2D>()->enabled(),
                      c.openRows.count(row) == 1)
                << object->name();
        }
    }
}

TEST_F(BattleTest, EveryCellGetsItsPositionInTheCellListAsId) {
    const game::GameManager& manager = Open(fixture::kFiveRows);
    ASSERT_EQ(manager.GridCell.size(), 10u);
    for (size_t k = 0; k < manager.GridCell.size(); ++k) {
        EXPECT_EQ(manager.GridCell[k]->GetComponent<game::Cell>()->Id(), static_cast<int>(k));
    }
    // The list runs column by column, so the ids do not follow the rows.
    EXPECT_EQ(Find("Grid/Cell01").GetComponent<game::Cell>()->Id(), 5);
    // The name gives the row and then the column, and the id is column * 5 + row: Cell01 is 1 * 5
    // + 0 = 5, Cell40 is 0 * 5 + 4 = 4.
    EXPECT_EQ(Find("Grid/Cell40").GetComponent<game::Cell>()->Id(), 4);
}

TEST_F(BattleTest, LawnEndsAtTheFarSideOfItsLastCellsInEveryLayout) {
    // The last column's cells stand at x -2 and are 1 wide; a one-row level switches most of
    // them off, and the lawn stays as wide.
    for (int level : {fixture::kFiveRows, fixture::kOneRow}) {
        // The edge is the centre of the last column plus half a cell: -2 + 0.5 = -1.5.
        EXPECT_FLOAT_EQ(Open(level).LawnRightEdge(), -1.5f) << level;
    }
}

// The first controller keeps the instance handle. A later one takes its whole object out of the
// world, not just its component, and leaves the first untouched.
TEST_F(BattleTest, ASecondControllerRemovesItsOwnObject) {
    game::GameManager& first = Open(fixture::kFiveRows);
    engine::GameObject& other = t.world().CreateObject("Another");
    // The object is inactive while the component is added, so it is complete before activation;
    // the removal is looked for after a step.
    other.SetActive(false);
    other.AddComponent<game::GameManager>();
    other.SetActive(true);
    t.Step();
    EXPECT_EQ(game::GameManager::instance.get(), &first);
    EXPECT_EQ(t.world().Find("Another"), nullptr);
    t.world().Destroy(first.gameObject());
    t.Step();
    EXPECT_FALSE(game::GameManager::instance) << "the handle reads empty once the object is gone";
}

TEST_F(BattleTest, SeedCardsShowTheChosenPlantsAndHideTheRest) {
    struct Case {
        std::vector<int32_t> plants;
        std::vector<std::string> names;  // of the shown cards, in card order
    };
    // Cards fill in the order of choice, not of id: {2, 0} gives Nut, then Sprout, and cards 2 to
    // 4 are hidden. Seven plants are more than the five cards, so the last two get none, though
    // listPlantSelected still keeps all seven.
    const Case cases[] = {
        {{2, 0}, {"Nut", "Sprout"}},
        {{1, 2, 0, 1, 2, 0, 1}, {"Pea", "Nut", "Sprout", "Pea", "Nut"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.plants.size()) + " chosen");
        game::GameManager& manager = Open(fixture::kFiveRows);
        game::SortById(*manager._dataPlants);  // as the pre-battle table leaves it
        manager.StartGame(c.plants, {3, 1});
        EXPECT_EQ(manager.listPlantSelected, c.plants);
        EXPECT_EQ(manager.listMagicSeleted, (std::vector<int32_t>{3, 1}));
        for (size_t k = 0; k < 5; ++k) {
            engine::GameObject& card = Find("Cards/Card" + std::to_string(k));
            if (k >= c.names.size()) {
                EXPECT_FALSE(card.activeSelf()) << "card " << k;
                continue;
            }
            EXPECT_TRUE(card.activeSelf()) << "card " << k;
            const auto& item = *card.GetComponent<game::GamePlantItem>();
            const game::DataPlants::Plant record = item.PlantData();
            // The name ties the card to the expected record; the checks after it compare the id,
            // price, icon and price label with that same record.
            EXPECT_EQ(record.name, c.names[k]);
            EXPECT_EQ(item.Id(), record.id);
            EXPECT_EQ(item.Txtprice(), record.price);
            EXPECT_EQ(card.GetComponent<engine::Image>()->picture.path(), record.icon.path());
            EXPECT_EQ(Find("Cards/Card" + std::to_string(k) + "/Price/Value")
                          .GetComponent<engine::Text>()
                          ->text,
                      std::to_string(record.price));
        }
    }
}

TEST_F(BattleTest, OpeningRunsOnItsTimelineAfterPlay) {
    game::GameManager& manager = Open(fixture::kBarExample);
    // With this second in between, a timeline counted from the scene load instead of the press
    // would be off by 1 s.
    t.StepSeconds(1.0);  // the player takes a moment at the table
    const double pressed = Now();
    manager.StartGame({0, 1, 2, 0, 1}, {});
    StepUntil("wave_start");

    // Seconds from the press to steps 1 to 7; the last falls together with the start of the wave.
    const std::vector<double> expected = {2, 5, 7, 14, 16, 17, 22};
    const auto opening = Events("opening");
    ASSERT_EQ(opening.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(opening[i]["step"], static_cast<int>(i) + 1);
        EXPECT_NEAR(opening[i]["t"].get<double>() - pressed, expected[i], 1e-3)
            << opening[i].dump();
    }
    // The cannons come one by one between steps 4 and 5: at 14.5, 14.7, 14.9, 15.1 and 15.3 s.
    const auto cannons = Events("cannon_shown");
    ASSERT_EQ(cannons.size(), 5u);
    for (size_t k = 0; k < cannons.size(); ++k) {
        EXPECT_EQ(cannons[k]["row"], static_cast<int>(k));
        EXPECT_NEAR(cannons[k]["t"].get<double>() - pressed, 14.5 + 0.2 * static_cast<double>(k),
                    1e-3);
    }
    const auto wave = Events("wave_start");
    EXPECT_NEAR(wave[0]["t"].get<double>() - pressed, 22.0, 1e-3);
    // The three entries wait 5, 10 and 15 s, which add up to the 30 s of maxTime.
    EXPECT_EQ(wave[0]["entries"], 3);
    EXPECT_FLOAT_EQ(wave[0]["maxTime"].get<float>(), 30.0f);
}

TEST_F(BattleTest, OpeningStepsChangeTheSceneInTurn) {
    game::GameManager& manager = Open(fixture::kThreeRows);
    manager.StartGame({0}, {4, 2});
    // Steps to scene time s plus half a frame, so that whatever is due at s has already run. It
    // counts from the scene's start, which works because StartGame follows Open without a step
    // between, and the times must rise from call to call.
    const auto at = [&](double s) { t.StepSeconds(s - Now() + 1.0 / 120.0); };

    at(2.0);
    EXPECT_EQ(StateOf("Camera"), "left");
    at(5.0);
    EXPECT_EQ(StateOf("Camera"), "right");
    EXPECT_EQ(StateOf("Cooldown"), "idle");
    at(7.0);
    EXPECT_EQ(StateOf("Cooldown"), "show");
    // Just before the first cannon at 14.5 s; the next stop, 15.5 s, is just after the last at
    // 15.3 s.
    at(14.4);
    EXPECT_FALSE(Find("Cannons/Cannon0").activeSelf());
    at(15.5);
    for (int k = 0; k < 5; ++k) {
        engine::GameObject& cannon = Find("Cannons/Cannon" + std::to_string(k));
        EXPECT_TRUE(cannon.activeSelf()) << "every cannon shows, blocked rows too";
        EXPECT_EQ(cannon.GetComponent<game::BaseOder>()->Row(), k);
    }
    // The controller has held 300 sun since set-up, but the display reads 0 until it is shown at
    // 16 s.
    EXPECT_EQ(StateOf("Hub"), "hidden");
    EXPECT_EQ(Find("Hub/Energy/Count").GetComponent<engine::Text>()->text, "0");
    at(16.0);
    EXPECT_EQ(StateOf("Hub"), "shown");
    EXPECT_EQ(Find("Hub/Energy/Count").GetComponent<engine::Text>()->text, "300");
    EXPECT_EQ(StateOf("Hub/Energy"), "add");
    EXPECT_FALSE(Find("LevelText").activeSelf());
    // The magic passed to StartGame is held back until 17 s, so the list is still empty here.
    const auto* crow = Find("Crow").GetComponent<game::CrowSkill>();
    EXPECT_TRUE(crow->skillId.empty());
    at(17.0);
    EXPECT_TRUE(Find("LevelText").activeSelf());
    EXPECT_EQ(crow->skillId, (std::vector<int32_t>{4, 2})) << "the scarecrow gets the magic";
    EXPECT_FALSE(Find("Gift").activeSelf());
    at(22.0);
    EXPECT_TRUE(Find("Gift").activeSelf());
}

TEST_F(BattleTest, LevelLabelIsTheStoredWordAndTheLevelNumber) {
    struct Case {
        const char* stored;  // nullptr: the key is absent
        int level;
        const char* label;
    };
    // The label is the word followed by position + 1. An absent word reads as "1", so position 2
    // gives "13" and position 0 gives "11". The cases without a word must come first, because a
    // stored word stays in the prefs for the cases after it. The last case needs a type wider than
    // 32 bits for its + 1.
    const Case cases[] = {
        {nullptr, fixture::kThreeRows, "13"},
        {nullptr, fixture::kBarExample, "11"},
        {"Level ", fixture::kFiveRows, "Level 9"},
        // A stored position past every level (the battle has no level) does not wrap round.
        {"Level ", std::numeric_limits<int32_t>::max(), "Level 2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.stored != nullptr) {
            t.prefs.SetString(game::kLevelTextKey, c.stored);
        }
        game::GameManager& manager = Open(c.level);
        manager.StartGame({0}, {});
        // The label is read at step 6, 17 s after the press; the six events confirm that the
        // opening has got that far.
        t.StepSeconds(17.0);
        ASSERT_EQ(Events("opening").size(), 6u);
        EXPECT_EQ(Find("LevelText/Label").GetComponent<engine::Text>()->text, c.label);
    }
}

TEST_F(BattleTest, OpeningWaitsInGameTime) {
    game::GameManager& manager = Open(fixture::kFiveRows);
    const int64_t pressed = t.world().frame();
    manager.StartGame({0}, {});
    t.Step(60);
    // 60 frames have passed, half of the 2 s before the first step. The 600 paused frames must not
    // count, so the step comes 60 frames after the pause, 720 after the press.
    t.world().time().SetTimeScale(0.0f);
    t.Step(600);
    EXPECT_TRUE(Events("opening").empty()) << "a pause holds the opening";
    t.world().time().SetTimeScale(1.0f);
    StepUntil("opening");
    EXPECT_NEAR(static_cast<double>(Events("opening")[0]["frame"].get<int64_t>() - pressed),
                120.0 + 600.0, 1.0);
}

TEST_F(BattleTest, PreviewGroupStandsAtTheSpawnSideForEightSeconds) {
    game::GameManager& manager = Open(fixture::kBarExample);
    manager.StartGame({0}, {});
    StepUntil("opening");
    // The copies are told by name among the root objects, and the search runs anew each time, so
    // no pointer to a removed copy is used.
    const auto previews = [&] {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* root : t.world().roots()) {
            if (root->name() == "Preview") {
                found.push_back(root);
            }
        }
        return found;
    };
    const std::vector<engine::GameObject*> group = previews();
    ASSERT_EQ(group.size(), 3u);
    // Row 0 is the top and row 4 the bottom, so each copy stands at a height between them, within
    // 0.1 of the spawn column. Its depth follows its height: y 1 gives z -2.
    const engine::Vec3 row0 = manager.swampPosition[0];
    const engine::Vec3 row4 = manager.swampPosition[4];
    for (const engine::GameObject* copy : group) {
        const engine::Vec3 at = copy->transform().position();
        EXPECT_GE(at.x, row0.x - 0.1f);
        EXPECT_LE(at.x, row0.x + 0.1f);
        EXPECT_GE(at.y, row4.y);
        EXPECT_LE(at.y, row0.y);
        EXPECT_FLOAT_EQ(at.z, at.y - 3.0f);
    }
    // 7.9 s and then 0.2 s more bracket the 8 s lifetime.
    t.StepSeconds(7.9);
    EXPECT_EQ(previews().size(), 3u);
    t.StepSeconds(0.2);
    EXPECT_TRUE(previews().empty()) << "each copy goes 8 s after it was made";
}

TEST_F(BattleTest, LevelWithoutPreviewMonstersCreatesNothing) {
    game::GameManager& manager = Open(fixture::kOneRow);
    manager.StartGame({0}, {});
    // The count is taken at 1.9 s, just before the first step at 2 s, where another level would
    // create its preview copies.
    t.StepSeconds(1.9);
    const size_t before = t.world().objectCount();
    StepUntil("opening");
    EXPECT_EQ(t.world().objectCount(), before);
}

}  // namespace
