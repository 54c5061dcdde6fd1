/*
 * Builds a card for each plant and magic item, turns clicks on the cards into two ordered id
 * lists, and hands both lists to the battle when play is pressed. Start sorts the two data tables
 * by id, and from then on an id serves directly as an index into the records and the card vectors,
 * which holds while ids run from 0 without gaps. A click toggles a card, changes the matching
 * counter and list together, and redraws the slot bar from the list. Owned counts are not kept
 * here but read from the preference store whenever they are needed.
 */
#include "game/menus/PlantAndSkill.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Button.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "game/content/PrefKeys.h"
#include "game/content/TableOrder.h"
#include "game/menus/ItemPlantSeleted.h"
#include "game/menus/MagicItem.h"
#include "game/menus/MagicItemSelected.h"
#include "game/menus/PlantItem.h"
#include "game/services/BattleMenus.h"
#include "game/settings/SoundManager.h"

namespace game {

namespace {

// The two limits work differently: the play button waits for the full number of plants, while the
// magic limit is only an upper bound and no magic item is required.
constexpr int32_t kMaxChosenPlants = 5;
constexpr int32_t kMaxChosenMagic = 3;
constexpr int kInfoTextCount = 4;  // name, info, powerInfo, soulInfo

void SetTableShowBool(engine::GameObject* object, bool show) {
    if (object == nullptr) {
        return;
    }
    if (auto* animator = object->GetComponent<engine::Animator>()) {
        animator->SetBool("show", show);
    }
}

void ShowTableObject(engine::GameObject* object, bool show) {
    if (object != nullptr) {
        object->SetActive(show);
    }
}

// Removes the first occurrence of id, as the chosen lists keep the order of choice.
void EraseFirstChosen(std::vector<int32_t>& list, int32_t id) {
    if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) {
        list.erase(it);
    }
}

// Adds the card's click handler: it reaches the table only while the table exists.
template <class Card>
void ListenToCard(engine::GameObject& card, Card* item, engine::Ref<PlantAndSkill> table,
                  void (*click)(PlantAndSkill&, int)) {
    auto* button = card.GetComponent<engine::Button>();
    if (button == nullptr || item == nullptr) {
        return;
    }
    // The handler holds references instead of plain pointers, so a click after the table or the
    // card is gone does nothing. The id is read from the card at the click, not copied here, so it
    // follows the id the card has at that time.
    button->AddListener([table, cardRef = engine::Ref<Card>(item), click] {
        if (table && cardRef) {
            click(*table, cardRef->Id());
        }
    });
}

}  // namespace

void PlantAndSkill::Start() {
    initUI();
}

void PlantAndSkill::initUI() {
    BuildPlantCards();
    // Has to follow BuildPlantCards, which sorts the table: index 0 is then the plant with the
    // lowest id. The description panel thus has content before the first click.
    SetInfoPlant(0);
    BuildMagicCards();
    SetTableShowBool(ScareCrow.get(), true);
    ShowTableObject(chooseHint.get(), maxSeleted < kMaxChosenPlants);
}

void PlantAndSkill::BuildPlantCards() {
    plants.clear();
    if (!_dataPlants) {
        return;
    }
    // Every later reader of this table in the scene, the battle controller included, addresses
    // plants by id from here on.
    SortById(*_dataPlants);
    // The sort above stays ahead of this check on purpose of order: with no battle, template or
    // parent no card is made, yet the other readers still get the sorted table.
    BattleMenus* battle = BattleMenus::OfBattle();
    if (battle == nullptr || !PlantItemPreb || !PlantItemPreb->root || !plantsTable) {
        return;
    }
    const int32_t level = battle->Level();
    const std::string lockLabel(world().prefs().GetString(kLockTextKey, kLockTextDefault));
    const engine::Ref<PlantAndSkill> self(this);
    for (const DataPlants::Plant& record : _dataPlants->plants) {
        engine::GameObject& card =
            world().Instantiate(*PlantItemPreb->root, &plantsTable->transform());
        // Each card is named after its plant's id, so input scripts and tools can point at it.
        card.SetName(card.name() + std::to_string(record.id));
        // Stored before the component check, so that a card without a PlantItem still takes its
        // place and plants[k] keeps matching record k.
        plants.emplace_back(&card);
        auto* item = card.GetComponent<PlantItem>();
        if (item == nullptr) {
            continue;
        }
        // The unlock level itself is enough: with levelUnlock 4, a plant is locked at level 3 and
        // open at level 4. A locked card shows the lock picture and label in place of icon and
        // price, and gets no click handler, so it can be neither chosen nor read about.
        if (level < record.levelUnlock) {
            item->Init(record.id, record.iconLock, lockLabel);
            continue;
        }
        item->Init(record.id, record.icon, std::to_string(record.price));
        item->SetUnlock(true);
        ListenToCard(card, item, self, [](PlantAndSkill& t, int id) { t.ItemTableClick(id); });
    }
}

void PlantAndSkill::BuildMagicCards() {
    items.clear();
    if (!_itemsData) {
        return;
    }
    SortById(*_itemsData);
    // As with the plants, the table is sorted even when no cards can be made.
    if (!ItemBarPref || !ItemBarPref->root || !ItemBar) {
        return;
    }
    const engine::Ref<PlantAndSkill> self(this);
    for (const DataShop::ItemShop& record : _itemsData->itemsShop) {
        engine::GameObject& card = world().Instantiate(*ItemBarPref->root, &ItemBar->transform());
        card.SetName(card.name() + std::to_string(record.id));
        auto* item = card.GetComponent<MagicItem>();
        if (item != nullptr) {
            item->SetId(record.id);
            item->SetSprite(record.icon);
            // An item the player has none of still gets a card and a handler, showing its count;
            // ItemBarClick is what refuses to choose it.
            item->SetNumber(std::to_string(OwnedCount(record.id)));
            item->SetUnlock(true);
        }
        items.emplace_back(&card);
        ListenToCard(card, item, self, [](PlantAndSkill& t, int id) { t.ItemBarClick(id); });
    }
}

void PlantAndSkill::ItemTableClick(int id) {
    PressEffect();
    // The description changes on each click on an unlocked card, also when the click removes the
    // plant or comes when the bar is already full.
    SetInfoPlant(id);
    if (id < 0 || static_cast<size_t>(id) >= plants.size() || !plants[id]) {
        return;
    }
    auto* card = plants[id]->GetComponent<PlantItem>();
    if (card == nullptr) {
        return;
    }
    // Kept to tell afterwards whether the click changed anything. With five plants chosen, a click
    // on a sixth takes neither branch, the flag stays false, and no selection is traced.
    const bool wasChosen = card->Seleted();
    if (wasChosen) {
        card->SetSeleted(false);
        // The counter, the card's flag and listSeleted have to change together: the counter
        // decides about the limit and the play button, while the list fills the slots and goes to
        // the battle.
        --maxSeleted;
        RemoveSelectedItem(id);
    } else if (maxSeleted < kMaxChosenPlants) {
        card->SetSeleted(true);
        ++maxSeleted;
        AddSelectedItem(id);
    }
    if (card->Seleted() != wasChosen && world().trace().enabled()) {
        world().trace().Emit("selection_plant",
                             {{"id", id}, {"chosen", card->Seleted()}, {"count", maxSeleted}});
    }
    // The button and the hint are opposites. The fifth plant shows the button and hides the hint;
    // removing one brings the count to 4 and swaps them back.
    ShowTableObject(PlayButton.get(), maxSeleted >= kMaxChosenPlants);
    ShowTableObject(chooseHint.get(), maxSeleted < kMaxChosenPlants);
}

void PlantAndSkill::AddSelectedItem(int id) {
    listSeleted.push_back(id);
    ReloadSelected();
}

void PlantAndSkill::RemoveSelectedItem(int id) {
    EraseFirstChosen(listSeleted, id);
    ReloadSelected();
}

// Redraws the whole bar, because removing a plant moves the later ones to the left. With 3, 7, 1
// chosen, removing 7 leaves 3, 1: the second slot now shows plant 1 and the third is hidden.
void PlantAndSkill::ReloadSelected() {
    for (size_t k = 0; k < plantsSeletedBar.size(); ++k) {
        engine::GameObject* slot = plantsSeletedBar[k].get();
        if (slot == nullptr) {
            continue;
        }
        // A slot past the end of the list, or one whose id has no record, gets null here and is
        // switched off.
        const DataPlants::Plant* record =
            k < listSeleted.size() ? PlantAt(listSeleted[k]) : nullptr;
        slot->SetActive(record != nullptr);
        if (record == nullptr) {
            continue;
        }
        if (auto* shown = slot->GetComponent<ItemPlantSeleted>()) {
            shown->SetId(record->id);
            shown->SetSprite(record->icon);
            shown->SetTxtprice(std::to_string(record->price));
        }
    }
}

void PlantAndSkill::SetInfoPlant(int id) {
    const DataPlants::Plant* record = PlantAt(id);
    if (record == nullptr || !infoPlant) {
        return;
    }
    if (auto* image = infoPlant->GetComponent<engine::Image>()) {
        image->picture = record->imageInfo;
    }
    // The record's strings are keys into the preference store, not the texts themselves. Their
    // order has to match the panel's children 0 to 3; a panel with fewer children shows only the
    // first ones.
    const std::string* keys[kInfoTextCount] = {&record->name, &record->info, &record->powerInfo,
                                               &record->soulInfo};
    const engine::Transform& panel = infoPlant->transform();
    for (int k = 0; k < kInfoTextCount && k < panel.childCount(); ++k) {
        if (auto* text = panel.GetChild(k).gameObject().GetComponent<engine::Text>()) {
            text->text = world().prefs().GetString(*keys[k], kRecordTextDefault);
        }
    }
}

void PlantAndSkill::ItemBarClick(int id) {
    PressEffect();
    const DataShop::ItemShop* record = ItemAt(id);
    // The count is read at the click, so a piece just bought in the shop can be chosen without
    // rebuilding the cards.
    if (record == nullptr || OwnedCount(record->id) < 1) {
        return;
    }
    // ItemAt has already turned away negative ids, so only the upper bound is left. The check is
    // still needed because items is empty when the cards could not be made, even though the record
    // exists.
    if (static_cast<size_t>(id) >= items.size() || !items[id]) {
        return;
    }
    auto* card = items[id]->GetComponent<MagicItem>();
    if (card == nullptr) {
        return;
    }
    const bool wasChosen = card->Selected();
    if (wasChosen) {
        card->SetSelected(false);
        --maxMagicSelected;
        RemoveMagicItem(id);
    } else if (maxMagicSelected < kMaxChosenMagic) {
        // Choosing takes nothing from the owned count; it only adds the id to the list passed to
        // the battle.
        card->SetSelected(true);
        ++maxMagicSelected;
        AddMagicItem(id);
    }
    if (card->Selected() != wasChosen && world().trace().enabled()) {
        world().trace().Emit(
            "selection_magic",
            {{"id", id}, {"chosen", card->Selected()}, {"count", maxMagicSelected}});
    }
}

void PlantAndSkill::AddMagicItem(int id) {
    listMagicSelected.push_back(id);
    ReloadMagicSelected();
}

void PlantAndSkill::RemoveMagicItem(int id) {
    EraseFirstChosen(listMagicSelected, id);
    ReloadMagicSelected();
}

// Fills the magic slots from the list in the same way as ReloadSelected, but each slot's animator
// is switched on and off with it, and the text shows the owned count instead of a price.
void PlantAndSkill::ReloadMagicSelected() {
    for (size_t k = 0; k < magicSelectedGroup.size(); ++k) {
        engine::GameObject* slot = magicSelectedGroup[k].get();
        if (slot == nullptr) {
            continue;
        }
        const DataShop::ItemShop* record =
            k < listMagicSelected.size() ? ItemAt(listMagicSelected[k]) : nullptr;
        const bool filled = record != nullptr;
        slot->SetActive(filled);
        if (auto* animator = slot->GetComponent<engine::Animator>()) {
            animator->SetEnabled(filled);
        }
        if (!filled) {
            continue;
        }
        if (auto* shown = slot->GetComponent<MagicItemSelected>()) {
            shown->SetId(record->id);
            shown->SetSprite(record->icon);
            shown->SetTxtprice(std::to_string(OwnedCount(record->id)));
        }
    }
}

void PlantAndSkill::ShowShop() {
    PressEffect();
    SetTableShowBool(shops.get(), true);
    SetTableShowBool(ScareCrow.get(), false);
    // Hidden whatever the count is, so HidenShop has to work out whether it should come back.
    ShowTableObject(PlayButton.get(), false);
}

void PlantAndSkill::HidenShop() {
    SetTableShowBool(shops.get(), false);
    SetTableShowBool(ScareCrow.get(), true);
    // Below five plants the button stays hidden, and ItemTableClick shows it once the fifth is
    // chosen.
    if (maxSeleted >= kMaxChosenPlants) {
        ShowTableObject(PlayButton.get(), true);
    }
    // Purchases change the stored counts behind the cards, so the numbers are read again when the
    // shop closes.
    updateUI();
}

void PlantAndSkill::updateUI() {
    if (!_itemsData) {
        return;
    }
    const auto& records = _itemsData->itemsShop;
    // Cards and records pair up by position, since the cards were made in the order of the sorted
    // table. Both bounds are checked because items may be empty while records is not.
    for (size_t k = 0; k < items.size() && k < records.size(); ++k) {
        if (!items[k]) {
            continue;
        }
        if (auto* card = items[k]->GetComponent<MagicItem>()) {
            card->SetNumber(std::to_string(OwnedCount(records[k].id)));
        }
    }
}

// The count is not checked here: the rule of five is kept by ItemTableClick and HidenShop, which
// show the button only at five plants.
void PlantAndSkill::PlayClick() {
    PressEffect();
    ShowTableObject(PlayButton.get(), false);
    SetTableShowBool(&gameObject(), true);
    SetTableShowBool(ScareCrow.get(), false);
    if (world().trace().enabled()) {
        world().trace().Emit("play_pressed",
                             {{"plants", listSeleted}, {"magic", listMagicSelected}});
    }
    // Comes after the trace, so the press is recorded ahead of anything the start of the battle
    // records. Without a battle controller the lists go nowhere.
    if (BattleMenus* battle = BattleMenus::OfBattle()) {
        battle->StartGame(listSeleted, listMagicSelected);
    }
}

void PlantAndSkill::PressEffect() const {
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->UI_Press_touch();
    }
}

int32_t PlantAndSkill::OwnedCount(int32_t itemId) const {
    // An item never written to the store takes this table's own default; the shop reads the same
    // key with kOwnedDefaultShop.
    return world().prefs().GetInt(PlayerItemKey(itemId), kOwnedDefaultPreBattle);
}

// Takes the id as an index, so it gives the right record only after the sort in BuildPlantCards.
// The pointer leads into the table's own vector and must not be kept across a change to it.
const DataPlants::Plant* PlantAndSkill::PlantAt(int id) const {
    if (!_dataPlants || id < 0 || static_cast<size_t>(id) >= _dataPlants->plants.size()) {
        return nullptr;
    }
    return &_dataPlants->plants[static_cast<size_t>(id)];
}

const DataShop::ItemShop* PlantAndSkill::ItemAt(int id) const {
    if (!_itemsData || id < 0 || static_cast<size_t>(id) >= _itemsData->itemsShop.size()) {
        return nullptr;
    }
    return &_itemsData->itemsShop[static_cast<size_t>(id)];
}

}  // namespace game
