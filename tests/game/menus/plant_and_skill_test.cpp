/*
 * Checks the table on which plants and magic items are picked before a battle. Cards stand in id
 * order, while the chosen ids are kept in the order of the clicks in listSeleted and
 * listMagicSelected, and those lists fill the slots and are handed to the battle when play is
 * pressed. Up to five plants and three owned magic items can be chosen, and play needs exactly the
 * five plants. Stored counts and unlocks have to be written before the scene opens, or before the
 * shop closes, which reads the counts again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/Assets.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "game/battle/GameManager.h"
#include "game/content/DataPlants.h"
#include "game/grid/GamePlantItem.h"
#include "game/menus/ItemPlantSeleted.h"
#include "game/menus/MagicItem.h"
#include "game/menus/MagicItemSelected.h"
#include "game/menus/PlantItem.h"
#include "game/menus/pre_battle_fixture.h"

namespace plant_and_skill_test {

using game::ItemPlantSeleted;
using game::MagicItem;
using game::MagicItemSelected;
using game::PlantItem;
using pre_battle_testing::PreBattleTest;

using PlantAndSkillTest = PreBattleTest;

std::string PlantPicture(int id) {
    return "pictures/plants/" + std::to_string(id) + ".svg";
}
std::string ItemPicture(int id) {
    return "pictures/items/" + std::to_string(id) + ".svg";
}
// Prices rise by 25 per id from 50, so plant 3 costs 125 and each card can be told apart by its
// price.
std::string Price(int id) {
    return std::to_string(50 + 25 * id);
}

const PlantItem& Card(engine::GameObject& card) {
    return *card.GetComponent<PlantItem>();
}
// The mark is the first child of the frame. The frame itself tells whether a card is unlocked, the
// child whether it is chosen, so the child order in the scene matters.
bool MarkShown(const engine::Ref<engine::Image>& frame) {
    return frame->transform().GetChild(0).gameObject().activeSelf();
}

TEST_F(PlantAndSkillTest, BuildsTheCardsInIdOrderAndSortsTheSharedTables) {
    t.prefs.SetInt("PlayerItem_2", 3);
    t.prefs.SetInt("PlayerItem_5", 1);
    Open(5);  // every plant unlocked

    // The tables are stored out of id order; from now on every reader sees them sorted.
    const auto& plants = game::GameManager::instance->GetPlantData()->plants;
    // Stops the test on a wrong size, as the loop below indexes the list by id.
    ASSERT_EQ(plants.size(), 9u);
    for (int id = 0; id < 9; ++id) {
        // An id equal to its position proves both the sorting and that no id is missing or
        // doubled.
        EXPECT_EQ(plants[id].id, id);
    }
    for (int id = 0; id < 7; ++id) {
        EXPECT_EQ(table->_itemsData->itemsShop[id].id, id);
    }
    // Compares the pointers: because both hold the same table, the order made here is also the
    // order the battle sees.
    EXPECT_EQ(table->_dataPlants.get(), game::GameManager::instance->_dataPlants.get())
        << "one table shared by the scene";

    const engine::Transform& shelf = Object("Canvas/Table/Plants").transform();
    ASSERT_EQ(table->plants.size(), 9u);
    ASSERT_EQ(shelf.childCount(), 9);
    for (int id = 0; id < 9; ++id) {
        engine::GameObject& card = PlantCard(id);
        // The place under the shelf has to match as well, so the cards appear in id order and are
        // not merely listed so.
        EXPECT_EQ(&shelf.GetChild(id).gameObject(), &card);
        const PlantItem& item = Card(card);
        EXPECT_EQ(item.Id(), id);
        EXPECT_EQ(item.icon->picture.path(), PlantPicture(id));
        EXPECT_EQ(item.price->text, Price(id));
        EXPECT_TRUE(item.Unlock());
        EXPECT_TRUE(item.iconSeleted->gameObject().activeSelf()) << "an unlocked card's frame";
        EXPECT_FALSE(item.Seleted());
        EXPECT_FALSE(MarkShown(item.iconSeleted));
    }

    const engine::Transform& bar = Object("Canvas/Table/Magic").transform();
    ASSERT_EQ(table->items.size(), 7u);
    ASSERT_EQ(bar.childCount(), 7);
    // Items 2 and 5 were stored with 3 and 1; the others have no key and must show "0", not an
    // empty text.
    const std::vector<std::string> owned = {"0", "0", "3", "0", "0", "1", "0"};
    for (int id = 0; id < 7; ++id) {
        engine::GameObject& card = MagicCard(id);
        EXPECT_EQ(&bar.GetChild(id).gameObject(), &card);
        const MagicItem& item = *card.GetComponent<MagicItem>();
        EXPECT_EQ(item.Id(), id);
        EXPECT_EQ(item.Sprite().path(), ItemPicture(id));
        EXPECT_EQ(item.icon->picture.path(), ItemPicture(id));
        EXPECT_EQ(item.Number(), owned[id]);
        EXPECT_EQ(item.values->text, owned[id]);
        // Magic cards have no lock: even an item with a count of 0 is open, and owning it matters
        // only when it is chosen.
        EXPECT_TRUE(item.Unlock());
        EXPECT_TRUE(item.iconSelected->gameObject().activeSelf()) << "every magic card is open";
        EXPECT_FALSE(MarkShown(item.iconSelected));
    }

    // The info panel starts with plant 0; the scarecrow stands beside the table.
    EXPECT_EQ(Object("Canvas/Table/Info").GetComponent<engine::Image>()->picture.path(),
              "pictures/info/0.svg");
    EXPECT_EQ(TextOf("Canvas/Table/Info/Name"), "Name 0");
    EXPECT_EQ(TextOf("Canvas/Table/Info/About"), "Info 0");
    EXPECT_EQ(TextOf("Canvas/Table/Info/Power"), "Power 0");
    EXPECT_EQ(TextOf("Canvas/Table/Info/Soul"), "Soul 0");
    EXPECT_TRUE(ShowBool("Canvas/ScareCrow"));
    EXPECT_FALSE(ShowBool("Canvas/Shop"));
    EXPECT_FALSE(ShowBool("Canvas/Table"));
    EXPECT_FALSE(Shown("Canvas/Table/Play"));
    EXPECT_EQ(Presses(), 0);
    EXPECT_TRUE(table->listSeleted.empty());
    EXPECT_TRUE(table->listMagicSelected.empty());
}

TEST_F(PlantAndSkillTest, InfoTextsWithoutATranslationAreEmpty) {
    // Two of the four texts of plant 7 are removed before the scene opens. Each text is looked up
    // on its own, so the other two and the picture must still appear.
    t.prefs.DeleteKey("plant.7.power");
    t.prefs.DeleteKey("plant.7.name");
    Open(2);
    Click(PlantCard(7));
    EXPECT_EQ(Object("Canvas/Table/Info").GetComponent<engine::Image>()->picture.path(),
              "pictures/info/7.svg");
    // The name must become empty and not keep "Name 0", which the panel showed for the first
    // plant.
    EXPECT_EQ(TextOf("Canvas/Table/Info/Name"), "");
    EXPECT_EQ(TextOf("Canvas/Table/Info/About"), "Info 7");
    EXPECT_EQ(TextOf("Canvas/Table/Info/Power"), "");
    EXPECT_EQ(TextOf("Canvas/Table/Info/Soul"), "Soul 7");
}

struct LockCase {
    const char* name;
    int level;
    // A sorted set, so *rbegin() is the highest unlocked id; the test uses it as its one known
    // open card.
    std::set<int> unlocked;
    const char* storedLabel;  // null: "Lock Text" absent
    const char* shownLabel;
};

class PlantAndSkillLockTest : public PreBattleTest,
                              public ::testing::WithParamInterface<LockCase> {};

TEST_P(PlantAndSkillLockTest, LockedCardsShowTheLockAndIgnorePresses) {
    const LockCase& c = GetParam();
    // Left unset for a null label, so that the fallback "Lock" is exercised.
    if (c.storedLabel != nullptr) {
        t.prefs.SetString("Lock Text", c.storedLabel);
    }
    Open(c.level);
    for (int id = 0; id < 9; ++id) {
        const PlantItem& item = Card(PlantCard(id));
        const bool open = c.unlocked.count(id) > 0;
        SCOPED_TRACE("plant " + std::to_string(id));
        EXPECT_EQ(item.Id(), id);
        EXPECT_EQ(item.Unlock(), open);
        EXPECT_EQ(item.icon->picture.path(), open ? PlantPicture(id) : "pictures/lock.svg");
        // On a locked card the price field carries the lock label, so the player sees no price for
        // it.
        EXPECT_EQ(item.price->text, open ? Price(id) : c.shownLabel);
        EXPECT_EQ(item.iconSeleted->gameObject().activeSelf(), open);
    }

    // Pressing every locked card: no press effect, no description, no choice.
    Click(PlantCard(*c.unlocked.rbegin()));
    // Counted after one open card was pressed. The panel then describes that plant and no longer
    // the initial plant 0, so a locked card that changed anything would be noticed.
    const int presses = Presses();
    const std::string info = TextOf("Canvas/Table/Info/Name");
    for (int id = 0; id < 9; ++id) {
        if (c.unlocked.count(id) == 0) {
            Click(PlantCard(id));
            EXPECT_FALSE(Card(PlantCard(id)).Seleted());
        }
    }
    EXPECT_EQ(Presses(), presses);
    EXPECT_EQ(TextOf("Canvas/Table/Info/Name"), info);
    // Still just the one plant pressed first, so no locked card slipped into the list.
    EXPECT_EQ(table->listSeleted, std::vector<int32_t>{*c.unlocked.rbegin()});

    // Choosing every open card shows play only when there are five of them.
    for (int id : c.unlocked) {
        // The highest card is already chosen, and pressing it again would remove it.
        if (id != *c.unlocked.rbegin()) {
            Click(PlantCard(id));
        }
    }
    // With seven or nine open cards the surplus clicks are refused and play stays visible. With
    // three plants the five can never be reached.
    EXPECT_EQ(Shown("Canvas/Table/Play"), c.unlocked.size() >= 5);
    // The count stops at five: 3 open cards give 3, 5 give 5, and 7 or 9 also give 5.
    EXPECT_EQ(table->maxSeleted, static_cast<int32_t>(std::min<size_t>(c.unlocked.size(), 5)));
}

// The sets grow with the level: 0 to 2 at first, then 3 and 7 at level 1, then 4 and 5 at level 2.
// Their sizes of 3, 5, 7 and 9 lie below, at and above the five plants that play needs.
INSTANTIATE_TEST_SUITE_P(
    PlantAndSkill, PlantAndSkillLockTest,
    ::testing::Values(LockCase{"firstLevelThreePlants", 0, {0, 1, 2}, nullptr, "Lock"},
                      LockCase{"unlockAtThisLevelIsOpen", 1, {0, 1, 2, 3, 7}, "Khoá", "Khoá"},
                      LockCase{"seven", 2, {0, 1, 2, 3, 4, 5, 7}, "Locked", "Locked"},
                      LockCase{"all", 5, {0, 1, 2, 3, 4, 5, 6, 7, 8}, nullptr, "Lock"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlantAndSkillTest, ChosenPlantsFillTheBarInTheOrderOfChoice) {
    Open(2);
    // Deliberately not in id order, so a bar sorted by id or by card position would fail.
    const std::vector<int> order = {3, 0, 7, 1, 2};
    for (size_t n = 0; n < order.size(); ++n) {
        Click(PlantCard(order[n]));
        EXPECT_TRUE(Card(PlantCard(order[n])).Seleted());
        EXPECT_TRUE(MarkShown(Card(PlantCard(order[n])).iconSeleted));
        // n counts from 0, so play appears with the fifth click and not before.
        EXPECT_EQ(Shown("Canvas/Table/Play"), n == 4) << "play needs five plants";
        EXPECT_EQ(TextOf("Canvas/Table/Info/Name"), "Name " + std::to_string(order[n]));
    }
    EXPECT_EQ(Presses(), 5);
    EXPECT_EQ(table->listSeleted, (std::vector<int32_t>{3, 0, 7, 1, 2}));
    EXPECT_EQ(table->maxSeleted, 5);
    // The slot count is asserted before the loop reads each slot's picture and price.
    ASSERT_EQ(ShownSlotIds<ItemPlantSeleted>("Canvas/Table/Chosen/P", 5),
              (std::vector<int>{3, 0, 7, 1, 2}));
    for (int k = 0; k < 5; ++k) {
        const auto& slot =
            *Object("Canvas/Table/Chosen/P" + std::to_string(k)).GetComponent<ItemPlantSeleted>();
        EXPECT_EQ(slot.Sprite().path(), PlantPicture(order[k]));
        EXPECT_EQ(slot.icon->picture.path(), PlantPicture(order[k]));
        EXPECT_EQ(slot.Txtprice(), Price(order[k]));
        EXPECT_EQ(slot.price->text, Price(order[k]));
    }
    const auto chosen = Events("selection_plant");
    ASSERT_EQ(chosen.size(), 5u);
    for (size_t n = 0; n < chosen.size(); ++n) {
        EXPECT_EQ(chosen[n]["id"], order[n]);
        EXPECT_EQ(chosen[n]["chosen"], true);
        // The logged count already includes the plant just chosen, so it runs from 1 to 5.
        EXPECT_EQ(chosen[n]["count"], n + 1);
    }
}

TEST_F(PlantAndSkillTest, ASixthPlantOnlyShowsItsDescription) {
    Open(2);
    ClickPlants({3, 0, 7, 1, 2});
    const int presses = Presses();
    Click(PlantCard(4));
    // The refused click still gives its press effect and changes the description; only the choice
    // is denied.
    EXPECT_EQ(Presses(), presses + 1);
    EXPECT_EQ(TextOf("Canvas/Table/Info/Name"), "Name 4");
    EXPECT_EQ(Object("Canvas/Table/Info").GetComponent<engine::Image>()->picture.path(),
              "pictures/info/4.svg");
    EXPECT_FALSE(Card(PlantCard(4)).Seleted());
    EXPECT_FALSE(MarkShown(Card(PlantCard(4)).iconSeleted));
    EXPECT_EQ(table->listSeleted, (std::vector<int32_t>{3, 0, 7, 1, 2}));
    EXPECT_EQ(table->maxSeleted, 5);
    EXPECT_EQ(ShownSlotIds<ItemPlantSeleted>("Canvas/Table/Chosen/P", 5),
              (std::vector<int>{3, 0, 7, 1, 2}));
    EXPECT_TRUE(Shown("Canvas/Table/Play"));
    // The refusal leaves no event, so the log keeps the five successful choices.
    EXPECT_EQ(Events("selection_plant").size(), 5u);
}

TEST_F(PlantAndSkillTest, PressingAChosenPlantAgainMovesTheLaterOnesLeft) {
    Open(2);
    ClickPlants({3, 0, 7, 1, 2});
    Click(PlantCard(0));
    EXPECT_FALSE(Card(PlantCard(0)).Seleted());
    EXPECT_FALSE(MarkShown(Card(PlantCard(0)).iconSeleted));
    // Removing id 0 from the second place closes the gap: 3, 0, 7, 1, 2 becomes 3, 7, 1, 2 with
    // the order of the rest unchanged.
    EXPECT_EQ(table->listSeleted, (std::vector<int32_t>{3, 7, 1, 2}));
    EXPECT_EQ(table->maxSeleted, 4);
    EXPECT_EQ(ShownSlotIds<ItemPlantSeleted>("Canvas/Table/Chosen/P", 5),
              (std::vector<int>{3, 7, 1, 2}));
    // Slot P1 held plant 0 at 50 and must now show 225, the price of plant 7, so the price moves
    // along with the id.
    EXPECT_EQ(Object("Canvas/Table/Chosen/P1").GetComponent<ItemPlantSeleted>()->Txtprice(),
              Price(7));
    EXPECT_FALSE(Shown("Canvas/Table/Play"));
    const auto removed = Events("selection_plant").back();
    EXPECT_EQ(removed["id"], 0);
    EXPECT_EQ(removed["chosen"], false);
    // For a removal the count is the number left, 4, and not the number before it.
    EXPECT_EQ(removed["count"], 4);

    // The freed place goes to the next choice, at the end of the bar.
    Click(PlantCard(0));
    // The plant returns at the end of the list and not at its former second place.
    EXPECT_EQ(table->listSeleted, (std::vector<int32_t>{3, 7, 1, 2, 0}));
    EXPECT_TRUE(Shown("Canvas/Table/Play"));
    // Each of these clicks hits a chosen plant, so the same helper that filled the bar now empties
    // it.
    ClickPlants({3, 7, 1, 2, 0});
    EXPECT_TRUE(table->listSeleted.empty());
    EXPECT_TRUE(ShownSlotIds<ItemPlantSeleted>("Canvas/Table/Chosen/P", 5).empty());
    EXPECT_EQ(table->maxSeleted, 0);
}

TEST_F(PlantAndSkillTest, UpToThreeOwnedMagicItemsAreChosenInOrder) {
    for (int id : {0, 2, 5, 6}) {
        // Counts are id + 1, so items 0, 2, 5 and 6 hold 1, 3, 6 and 7 and no two slots could be
        // mixed up unnoticed.
        t.prefs.SetInt("PlayerItem_" + std::to_string(id), id + 1);
    }
    Open(2);
    ClickMagic({6, 2, 5});
    EXPECT_EQ(table->listMagicSelected, (std::vector<int32_t>{6, 2, 5}));
    EXPECT_EQ(table->maxMagicSelected, 3);
    ASSERT_EQ(ShownSlotIds<MagicItemSelected>("Canvas/Table/ChosenMagic/M", 3),
              (std::vector<int>{6, 2, 5}));
    for (int k = 0; k < 3; ++k) {
        engine::GameObject& slot = Object("Canvas/Table/ChosenMagic/M" + std::to_string(k));
        const int id = table->listMagicSelected[k];
        // The animator of a filled slot runs; the check further down expects it to be off once the
        // slot is empty again.
        EXPECT_TRUE(slot.GetComponent<engine::Animator>()->enabled());
        EXPECT_EQ(slot.GetComponent<MagicItemSelected>()->Sprite().path(), ItemPicture(id));
        EXPECT_EQ(slot.GetComponent<MagicItemSelected>()->price->text, std::to_string(id + 1));
        EXPECT_TRUE(MarkShown(MagicCard(id).GetComponent<MagicItem>()->iconSelected));
    }
    EXPECT_FALSE(Shown("Canvas/Table/Play")) << "magic never shows play";

    // A fourth owned item is not chosen; removing one moves the later ones left.
    Click(MagicCard(0));
    // Item 0 is owned, so the full bar of three is the only reason it is refused.
    EXPECT_FALSE(MagicCard(0).GetComponent<MagicItem>()->Selected());
    Click(MagicCard(2));
    // With 2 taken from the middle, 5 moves from slot M1 to... the second place, M1, and M2 falls
    // empty.
    EXPECT_EQ(table->listMagicSelected, (std::vector<int32_t>{6, 5}));
    EXPECT_EQ(ShownSlotIds<MagicItemSelected>("Canvas/Table/ChosenMagic/M", 3),
              (std::vector<int>{6, 5}));
    EXPECT_FALSE(Object("Canvas/Table/ChosenMagic/M2").GetComponent<engine::Animator>()->enabled())
        << "an empty slot's animator is switched off";
    EXPECT_FALSE(MarkShown(MagicCard(2).GetComponent<MagicItem>()->iconSelected));
    // Three choices, the refused fourth and the removal each play the effect, five in all.
    EXPECT_EQ(Presses(), 5);

    const auto magic = Events("selection_magic");
    // One event fewer than presses, because the refused item is not logged.
    ASSERT_EQ(magic.size(), 4u);
    EXPECT_EQ(magic.back()["id"], 2);
    EXPECT_EQ(magic.back()["chosen"], false);
    EXPECT_EQ(magic.back()["count"], 2);
}

TEST_F(PlantAndSkillTest, AnItemNotOwnedBecomesChoosableAfterAPurchaseInTheShop) {
    // A stored 0 and a key that does not exist must behave alike: neither item can be chosen.
    t.prefs.SetInt("PlayerItem_3", 0);  // id 4 is never stored
    Open(2);
    for (int id : {3, 4}) {
        const int presses = Presses();
        Click(MagicCard(id));
        EXPECT_EQ(Presses(), presses + 1) << "the press effect still plays";
        EXPECT_FALSE(MagicCard(id).GetComponent<MagicItem>()->Selected());
    }
    EXPECT_TRUE(table->listMagicSelected.empty());
    EXPECT_TRUE(Events("selection_magic").empty());

    OpenShop();
    t.prefs.SetInt("PlayerItem_4", 2);  // bought while the shop is open
    // The card keeps its old count while the shop is open; closing the shop is what reads the
    // store again.
    EXPECT_EQ(MagicCard(4).GetComponent<MagicItem>()->Number(), "0");
    CloseShop();
    EXPECT_EQ(MagicCard(4).GetComponent<MagicItem>()->Number(), "2");
    EXPECT_EQ(MagicCard(4).GetComponent<MagicItem>()->values->text, "2");
    // The same card that was refused before is accepted now, so the ownership test uses the
    // refreshed count.
    Click(MagicCard(4));
    EXPECT_EQ(table->listMagicSelected, std::vector<int32_t>{4});
    EXPECT_EQ(Object("Canvas/Table/ChosenMagic/M0").GetComponent<MagicItemSelected>()->Txtprice(),
              "2");
}

TEST_F(PlantAndSkillTest, ChosenMagicSlotsKeepTheCountOfTheMomentOfChoice) {
    t.prefs.SetInt("PlayerItem_2", 3);
    Open(2);
    Click(MagicCard(2));
    OpenShop();
    // Changes the count after the item was chosen, so the card and the slot can drift apart.
    t.prefs.SetInt("PlayerItem_2", 7);
    CloseShop();
    EXPECT_EQ(MagicCard(2).GetComponent<MagicItem>()->Number(), "7");
    // The slot took a copy of the count when it was filled. Closing the shop updates the card to 7
    // and leaves the slot at 3.
    EXPECT_EQ(Object("Canvas/Table/ChosenMagic/M0").GetComponent<MagicItemSelected>()->Txtprice(),
              "3");
    EXPECT_EQ(TextOf("Canvas/Table/ChosenMagic/M0/Count"), "3");
}

struct ShopCase {
    const char* name;
    std::vector<int> plants;
    bool playAfterClose;
};

class PlantAndSkillShopTest : public PreBattleTest,
                              public ::testing::WithParamInterface<ShopCase> {};

TEST_P(PlantAndSkillShopTest, OpeningHidesPlayAndClosingShowsItOnlyWithFivePlants) {
    Open(2);
    ClickPlants(GetParam().plants);
    // Counted after the plants were clicked, so the differences below belong to the shop buttons
    // alone.
    const int presses = Presses();

    OpenShop();
    EXPECT_EQ(Presses(), presses + 1);
    EXPECT_TRUE(ShowBool("Canvas/Shop"));
    EXPECT_FALSE(ShowBool("Canvas/ScareCrow"));
    // Play disappears while the shop is open, even with five plants chosen.
    EXPECT_FALSE(Shown("Canvas/Table/Play"));

    CloseShop();
    EXPECT_EQ(Presses(), presses + 1) << "closing the shop plays no press effect";
    EXPECT_FALSE(ShowBool("Canvas/Shop"));
    EXPECT_TRUE(ShowBool("Canvas/ScareCrow"));
    // Closing decides again by the number of chosen plants, so it must not simply show play: with
    // four it stays hidden.
    EXPECT_EQ(Shown("Canvas/Table/Play"), GetParam().playAfterClose);
    EXPECT_EQ(table->listSeleted.size(), GetParam().plants.size()) << "the choice is kept";
}

// Five is the exact number needed, four the nearest miss, and none covers an empty choice.
INSTANTIATE_TEST_SUITE_P(PlantAndSkill, PlantAndSkillShopTest,
                         ::testing::Values(ShopCase{"five", {3, 0, 7, 1, 2}, true},
                                           ShopCase{"four", {3, 0, 7, 1}, false},
                                           ShopCase{"none", {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlantAndSkillTest, PlayHandsTheIdsInTheOrderOfChoiceToTheBattle) {
    // Both items must be owned, otherwise the clicks on them below would choose nothing.
    t.prefs.SetInt("PlayerItem_6", 1);
    t.prefs.SetInt("PlayerItem_2", 4);
    Open(2);
    ClickPlants({3, 0, 7, 1, 2});
    ClickMagic({6, 2});
    const int presses = Presses();
    Click(Object("Canvas/Table/Play"));

    EXPECT_EQ(Presses(), presses + 1);
    EXPECT_FALSE(Shown("Canvas/Table/Play"));
    // The same "show" flag is false while the table is in use, so for the table true means that it
    // moves away.
    EXPECT_TRUE(ShowBool("Canvas/Table")) << "the table leaves";
    EXPECT_FALSE(ShowBool("Canvas/ScareCrow"));

    const game::GameManager& battle = *game::GameManager::instance;
    // The battle receives the ids in the order of the clicks, for plants and magic alike, and not
    // in id order.
    EXPECT_EQ(battle.listPlantSelected, (std::vector<int32_t>{3, 0, 7, 1, 2}));
    EXPECT_EQ(battle.listMagicSeleted, (std::vector<int32_t>{6, 2}));
    const std::vector<int> seeds = {3, 0, 7, 1, 2};
    for (int k = 0; k < 5; ++k) {
        engine::GameObject& seed = Object("Canvas/Seeds/S" + std::to_string(k));
        EXPECT_TRUE(seed.activeSelf());
        // Each seed slot must carry the plant of the same place in the list: S0 gets plant 3, S1
        // plant 0 and so on.
        EXPECT_EQ(seed.GetComponent<game::GamePlantItem>()->PlantData().id, seeds[k]);
    }

    const auto played = Events("play_pressed");
    // A single click must be logged once; the ids in the event are the same lists the battle
    // received.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]["plants"], nlohmann::json({3, 0, 7, 1, 2}));
    EXPECT_EQ(played[0]["magic"], nlohmann::json({6, 2}));
    // The fallback of -1 makes a deleted key fail too, so pressing play may neither lower nor drop
    // the counts.
    EXPECT_EQ(t.prefs.GetInt("PlayerItem_6", -1), 1) << "items are used up in the battle";
    EXPECT_EQ(t.prefs.GetInt("PlayerItem_2", -1), 4);
}

TEST_F(PlantAndSkillTest, TheSortKeepsTheOrderOfEqualIdsInTheSharedTable) {
    // The table's data is swapped before the Step below, so the cards are built from the four
    // plants made here and not from the shipped ones.
    OpenScene(0);
    auto shared = std::make_shared<game::DataPlants>();
    // Two pairs of equal ids, with b before c and a before d. A stable sort by id must give a, d,
    // b, c; an unstable one could swap either pair.
    for (auto [id, name] : {std::pair{1, "b"}, {0, "a"}, {1, "c"}, {0, "d"}}) {
        game::DataPlants::Plant plant;
        plant.id = id;
        plant.name = name;
        shared->plants.push_back(plant);
    }
    table->_dataPlants = engine::AssetRef<game::DataPlants>(shared, "in memory");
    t.Step();
    std::string names;
    // Read through the test's own pointer, so the result also shows that the sort works on the
    // shared table and not on a copy.
    for (const auto& plant : shared->plants) {
        names += plant.name;
    }
    EXPECT_EQ(names, "adbc");
    // Equal ids are not merged: four records give four cards.
    EXPECT_EQ(table->plants.size(), 4u);
}

}  // namespace plant_and_skill_test
