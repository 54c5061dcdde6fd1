#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"
#include "engine/render/Text.h"
#include "game/content/DataShop.h"

namespace engine {
class GameObject;
}

namespace game {

// The shop panel of a scene (the home screen and the pre-battle table each have their own): a
// card per magic item, the selected item's large display and lines, and the buy button. Bought
// items are counted in the store, where the pre-battle table and the skill bar read them.
class Shop : public engine::Component {
  public:
    static engine::Ref<Shop> instance;

    // Set with the scene.
    engine::Ref<engine::GameObject> ItemIcon;  // parent of the large displays
    engine::Ref<engine::Text> ItemName;
    engine::Ref<engine::Text> ItemPrice;
    engine::Ref<engine::Text> ItemSll;          // the shop's remaining stock
    engine::Ref<engine::Text> Content;          // the description
    engine::Ref<engine::Text> sll;              // the player's owned count
    engine::Ref<engine::GameObject> TableItem;  // parent of the cards
    engine::TemplateRef ItemPrefab;             // a ShopItem and a Button
    engine::Ref<engine::GameObject> goldBar;    // child 0: the gold total's text
    engine::AssetRef<DataShop> shopData;

    std::vector<engine::Ref<engine::GameObject>> ListShopItem;  // the cards, in record order
    std::vector<engine::Ref<engine::GameObject>> IconsShop;     // the large displays
    int32_t curId = -1;                                         // the selected card; -1: none

    void Awake() override;
    void Start() override;

    void InitShop();
    // Bound to the buy button: one piece of the selected item, when the gold is more than the
    // price and the shop has one left.
    void BuyClick();
    // Shows the stored gold again (after a gift).
    void UpdateGift();

    // The settings panel switched the language: the selected item's lines take the new texts.
    void RefreshLangue();

  private:
    void ItemClick(int id);
    void ReloadTouch(int id);
    void SetInfo(int id);
    void UpdateInfo();
    const DataShop::ItemShop* RecordAt(int id) const;
};

}  // namespace game
