/*
 * Lists the shop's records as cards, shows the lines and large display of the selected one, and
 * sells it piece by piece for the stored gold. Start builds the cards and displays in record
 * order, so one index, held in curId, addresses the record, the card and the display alike. Gold,
 * stock and owned counts live in the preference store, and the lines are read from it again after
 * a selection or a purchase.
 */
#include "game/menus/Shop.h"

#include <algorithm>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Button.h"
#include "engine/prefs/PrefStore.h"
#include "game/SingleInstance.h"
#include "game/content/PrefKeys.h"
#include "game/content/ProgressSums.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/ShopItem.h"
#include "game/services/ProgressWrite.h"

namespace game {

namespace {

// The lines after a purchase use these labels, not the translated ones.
constexpr const char* kBoughtPriceLabel = "Price: ";
constexpr const char* kBoughtStockLabel = "Shop Amount: ";
constexpr const char* kBoughtOwnedLabel = "Amount:";

void SetLine(const engine::Ref<engine::Text>& line, std::string text) {
    if (line) {
        line->text = std::move(text);
    }
}

}  // namespace

engine::Ref<Shop> Shop::instance;

void Shop::Awake() {
    if (!RegisterSingleInstance(instance, *this)) {
        return;
    }
}

void Shop::Start() {
    // Only the registered shop builds its cards; another one in the scene stays empty.
    if (instance.get() == this) {
        InitShop();
    }
}

void Shop::InitShop() {
    ListShopItem.clear();
    IconsShop.clear();
    if (shopData && ItemPrefab && ItemPrefab->root && TableItem) {
        const engine::Ref<Shop> self(this);
        const auto count = static_cast<int32_t>(shopData->itemsShop.size());
        for (int32_t j = 0; j < count; ++j) {
            const DataShop::ItemShop& record = shopData->itemsShop[j];
            engine::GameObject& card =
                world().Instantiate(*ItemPrefab->root, &TableItem->transform());
            card.SetName(card.name() + std::to_string(j));
            auto* item = card.GetComponent<ShopItem>();
            if (item != nullptr) {
                // The card carries its index, not record.id. Selection works with the index, while
                // the store keys for stock and owned count are made from the record's id, so the
                // two must not be mixed.
                item->SetId(j);
                item->SetSprite(record.icon);
                item->SetNumber(std::to_string(record.gia));
            }
            ListShopItem.emplace_back(&card);
            if (auto* button = card.GetComponent<engine::Button>(); button && item) {
                button->AddListener([self, itemRef = engine::Ref<ShopItem>(item)] {
                    if (self && itemRef) {
                        self->ItemClick(itemRef->Id());
                    }
                });
            }
            if (record.itemShop && record.itemShop->root && ItemIcon) {
                engine::GameObject& display =
                    world().Instantiate(*record.itemShop->root, &ItemIcon->transform());
                // Displays are all made up front and hidden; SetInfo then switches one on instead
                // of creating it at each selection.
                display.SetActive(false);
                IconsShop.emplace_back(&display);
            } else {
                // An empty reference holds the place of a record without a display. If it were
                // left out, later displays would move down by one and appear with the wrong item.
                IconsShop.emplace_back();
            }
        }
    }
    // Selects the first record. With an empty or missing table SetInfo returns early and curId
    // stays -1, so the buy button has nothing to sell, but the gold is still shown.
    SetInfo(0);
    ReloadTouch(0);
    UpdateGift();
}

void Shop::ItemClick(int id) {
    MenuPressEffect();
    ReloadTouch(id);
    SetInfo(id);
}

// Clears the mark on every card before setting one, so the former selection need not be known. An
// index out of range leaves no card marked.
void Shop::ReloadTouch(int id) {
    for (const auto& card : ListShopItem) {
        if (auto* item = card ? card->GetComponent<ShopItem>() : nullptr) {
            item->HidenTouch();
        }
    }
    if (id >= 0 && id < static_cast<int>(ListShopItem.size()) && ListShopItem[id]) {
        if (auto* item = ListShopItem[id]->GetComponent<ShopItem>()) {
            item->ShowTouch();
        }
    }
}

const DataShop::ItemShop* Shop::RecordAt(int id) const {
    if (!shopData || id < 0 || id >= static_cast<int>(shopData->itemsShop.size())) {
        return nullptr;
    }
    return &shopData->itemsShop[id];
}

void Shop::SetInfo(int id) {
    const DataShop::ItemShop* record = RecordAt(id);
    // An unknown index leaves the previous selection, its lines and its display as they were.
    if (record == nullptr) {
        return;
    }
    for (const auto& display : IconsShop) {
        if (display) {
            display->SetActive(false);
        }
    }
    if (id < static_cast<int>(IconsShop.size()) && IconsShop[id]) {
        IconsShop[id]->SetActive(true);
    }
    const engine::PrefStore& prefs = world().prefs();
    // The name is also the key of its translated text; without one it is shown as it is.
    SetLine(ItemName, prefs.GetString(record->name, record->name));
    SetLine(Content, prefs.GetString(kShopsInfoKey, kShopsInfoDefault) +
                         prefs.GetString(record->noidung, kRecordTextDefault));
    SetLine(ItemPrice,
            prefs.GetString(kShopsPriceKey, kShopsPriceDefault) + std::to_string(record->gia));
    SetLine(ItemSll,
            prefs.GetString(kShopsAmountKey, kShopsAmountDefaultStock) +
                std::to_string(prefs.GetInt(ShopItemKey(record->id), kStockDefaultDisplay)));
    // The label uses the same key as the stock line above, with a fallback text of its own.
    SetLine(sll, prefs.GetString(kShopsAmountKey, kShopsAmountDefaultOwned) +
                     std::to_string(prefs.GetInt(PlayerItemKey(record->id), kOwnedDefaultShop)));
    // Set only after the record was found, so SetInfo never stores an index that has no record.
    curId = id;
}

void Shop::BuyClick() {
    MenuPressEffect();
    const DataShop::ItemShop* record = RecordAt(curId);
    if (curId == -1 || record == nullptr) {
        return;
    }
    const engine::PrefStore& prefs = world().prefs();
    const int32_t price = record->gia;
    const int32_t gold = prefs.GetInt(kPlayerGoldKey, kGoldDefaultShop);
    const int32_t stock = prefs.GetInt(ShopItemKey(record->id), kStockDefaultPurchase);
    const int32_t owned = prefs.GetInt(PlayerItemKey(record->id), kOwnedDefaultShop);
    // Gold equal to the price is not enough. An owned count that cannot grow any more refuses
    // the purchase too: the gold is never taken for nothing.
    if (!(price < gold && stock >= 1) || owned == kProgressMost) {
        if (world().trace().enabled()) {
            // A full owned count is reported by this same event, so a refusal can appear with
            // enough gold and stock.
            world().trace().Emit(
                "purchase_refused",
                {{"item", record->id}, {"gold", gold}, {"price", price}, {"stock", stock}});
        }
        return;
    }
    // The gold, the stock and the owned count change together or not at all.
    engine::PrefStore::Transaction purchase = world().prefs().Begin();
    // The price is widened to 64 bits before the minus sign, since negating the lowest 32-bit
    // value would overflow.
    WriteProgress(world(), kPlayerGoldKey, GoldPlus(gold, -std::int64_t{price}));
    WriteProgress(world(), ShopItemKey(record->id), std::max(0, stock - 1));
    // A count equal to kProgressMost was turned away above, so adding one does not step past it.
    WriteProgress(world(), PlayerItemKey(record->id), owned + 1);
    purchase.Commit();
    if (world().trace().enabled()) {
        world().trace().Emit("purchase", {{"item", record->id}, {"owned", owned + 1}});
    }
    // Comes after the commit because it reads the new gold, stock and owned count back from the
    // store.
    UpdateInfo();
}

// Rewrites only the price and the two counts, then the gold bar. The name, description and large
// display belong to the same item and stay.
void Shop::UpdateInfo() {
    const DataShop::ItemShop* record = RecordAt(curId);
    if (record == nullptr) {
        return;
    }
    const engine::PrefStore& prefs = world().prefs();
    SetLine(ItemPrice, kBoughtPriceLabel + std::to_string(record->gia));
    SetLine(ItemSll, kBoughtStockLabel + std::to_string(prefs.GetInt(ShopItemKey(record->id),
                                                                     kStockDefaultDisplay)));
    SetLine(sll, kBoughtOwnedLabel +
                     std::to_string(prefs.GetInt(PlayerItemKey(record->id), kOwnedDefaultShop)));
    UpdateGift();
}

void Shop::RefreshLangue() {
    if (curId >= 0) {
        // Selecting the same item again rereads every label from the store, which also replaces
        // the fixed labels left by a purchase. With nothing selected there is nothing to
        // translate.
        SetInfo(curId);
    }
}

void Shop::UpdateGift() {
    SetChildZeroText(goldBar.get(),
                     std::to_string(world().prefs().GetInt(kPlayerGoldKey, kGoldDefaultShop)));
}

}  // namespace game
