/*
 * Tells the type registry the menu components by name, with the fields and methods that can be
 * reached through those names. RegisterMenuTypes covers the cards and the choosing table and then
 * calls RegisterMenuScreenTypes for the remaining screens, which can also be called alone. Each
 * name is a separate string: renaming a C++ member leaves it unchanged, while changing the string
 * breaks whatever looks the entry up by the old one. Fields are given as plain members, so a value
 * written through one runs no setter.
 */
#include "game/menus/MenuTypes.h"

#include <string>
#include <utility>

#include "engine/data/Reflect.h"
#include "game/menus/GiftBox.h"
#include "game/menus/HomeManager.h"
#include "game/menus/ItemPlantSeleted.h"
#include "game/menus/LevelItem.h"
#include "game/menus/LevelManager.h"
#include "game/menus/LoadManager.h"
#include "game/menus/MagicItem.h"
#include "game/menus/MagicItemSelected.h"
#include "game/menus/MenuDialogs.h"
#include "game/menus/PlantAndSkill.h"
#include "game/menus/PlantItem.h"
#include "game/menus/Shop.h"
#include "game/menus/ShopItem.h"

namespace game {

namespace {

// The two kinds of chosen slot share their fields through their base.
template <class Slot>
void RegisterChosenSlot(engine::TypeRegistry& types, std::string name) {
    // The fields are declared in ChosenSlot, so &Slot::icon has the type of a ChosenSlot member
    // pointer. The casts turn each into a member pointer of Slot, the type being registered. A
    // field added to ChosenSlot needs one line here to reach both kinds of slot.
    types.Component<Slot>(std::move(name))
        .Field("icon", static_cast<engine::Ref<engine::Image> Slot::*>(&Slot::icon))
        .Field("price", static_cast<engine::Ref<engine::Text> Slot::*>(&Slot::price))
        .Field("id", static_cast<int32_t Slot::*>(&Slot::id))
        .Field("has", static_cast<bool Slot::*>(&Slot::has))
        .Field("sprite", static_cast<engine::PictureRef Slot::*>(&Slot::sprite))
        .Field("txtprice", static_cast<std::string Slot::*>(&Slot::txtprice));
}

}  // namespace

void RegisterMenuTypes(engine::TypeRegistry& types) {
    // The names spell iconSeleted and seleted as PlantItem does, unlike iconSelected and selected
    // of MagicItem below; the two spellings are not interchangeable.
    types.Component<PlantItem>("PlantItem")
        .Field("icon", &PlantItem::icon)
        .Field("iconSeleted", &PlantItem::iconSeleted)
        .Field("price", &PlantItem::price)
        .Field("id", &PlantItem::id)
        .Field("seleted", &PlantItem::seleted)
        .Field("unlock", &PlantItem::unlock);

    // unlock, selected, sprite and number also have setters; the selection frame and the chosen
    // mark follow SetUnlock and SetSelected, not a bare write to these fields.
    types.Component<MagicItem>("MagicItem")
        .Field("icon", &MagicItem::icon)
        .Field("iconSelected", &MagicItem::iconSelected)
        .Field("values", &MagicItem::values)
        .Field("id", &MagicItem::id)
        .Field("unlock", &MagicItem::unlock)
        .Field("selected", &MagicItem::selected)
        .Field("sprite", &MagicItem::sprite)
        .Field("number", &MagicItem::number);

    // Two distinct types with one field set, so a component lookup can tell a plant slot from a
    // magic slot.
    RegisterChosenSlot<ItemPlantSeleted>(types, "ItemPlantSeleted");
    RegisterChosenSlot<MagicItemSelected>(types, "MagicItemSelected");

    // The lists of cards and of chosen ids and the counters are the table's own state, built when
    // it starts: they are not set with the scene.
    types.Component<PlantAndSkill>("PlantAndSkill")
        .Field("shops", &PlantAndSkill::shops)
        .Field("ScareCrow", &PlantAndSkill::ScareCrow)
        .Field("infoPlant", &PlantAndSkill::infoPlant)
        .Field("plantsTable", &PlantAndSkill::plantsTable)
        .Field("PlantItemPreb", &PlantAndSkill::PlantItemPreb)
        .Field("ItemBar", &PlantAndSkill::ItemBar)
        .Field("ItemBarPref", &PlantAndSkill::ItemBarPref)
        .Field("PlayButton", &PlantAndSkill::PlayButton)
        .Field("chooseHint", &PlantAndSkill::chooseHint)
        .Field("_dataPlants", &PlantAndSkill::_dataPlants)
        .Field("_itemsData", &PlantAndSkill::_itemsData)
        .Field("plantsSeletedBar", &PlantAndSkill::plantsSeletedBar)
        .Field("magicSelectedGroup", &PlantAndSkill::magicSelectedGroup)
        .Method("ShowShop", &PlantAndSkill::ShowShop)
        .Method("HidenShop", &PlantAndSkill::HidenShop)
        .Method("PlayClick", &PlantAndSkill::PlayClick);

    // The screens come along with this call, so a caller does not register them separately.
    RegisterMenuScreenTypes(types);
}

void RegisterMenuScreenTypes(engine::TypeRegistry& types) {
    types.Component<LoadManager>("LoadManager")
        .Field("Bar", &LoadManager::Bar)
        .Field("time", &LoadManager::time);

    // IncreateRuby must keep this spelling: HomeManager and GiftBox hand exactly that string to
    // the ads controller as the callback. PlayClick is likewise the message PlayButton sends to
    // its MainUI, a name PlantAndSkill registers as well.
    types.Component<HomeManager>("HomeManager")
        .Field("Quit", &HomeManager::Quit)
        .Field("GiftBox", &HomeManager::GiftBox)
        .Field("OKGiftBox", &HomeManager::OKGiftBox)
        .Field("Shop", &HomeManager::Shop)
        .Field("Setting", &HomeManager::Setting)
        .Field("Exit", &HomeManager::Exit)
        .Field("GoldBar", &HomeManager::GoldBar)
        .Field("ImageDrop", &HomeManager::ImageDrop)
        .Field("_shopData", &HomeManager::_shopData)
        .Field("_langueData", &HomeManager::_langueData)
        .Field("cleanData", &HomeManager::cleanData)
        .Field("testUnlock", &HomeManager::testUnlock)
        .Field("StarTotal", &HomeManager::StarTotal)
        .Field("_dataLevel", &HomeManager::_dataLevel)
        .Method("ShopClick", &HomeManager::ShopClick)
        .Method("SettingClick", &HomeManager::SettingClick)
        .Method("ExitClick", &HomeManager::ExitClick)
        .Method("PlayClick", &HomeManager::PlayClick)
        .Method("HidenShop", &HomeManager::HidenShop)
        .Method("GiftClick", &HomeManager::GiftClick)
        .Method("HaveGiftOK", &HomeManager::HaveGiftOK)
        .Method("IncreateRuby", &HomeManager::IncreateRuby)
        .Method("OKGift", &HomeManager::OKGift);

    types.Component<ExitDialog>("ExitDialog")
        .Method("OkClick", &ExitDialog::OkClick)
        .Method("CancelClick", &ExitDialog::CancelClick);
    types.Component<MenuPanel>("MenuPanel")
        .Method("Open", &MenuPanel::Open)
        .Method("Close", &MenuPanel::Close);
    // dialogs must hold each dialog that should raise the shade; one left out opens without it.
    types.Component<DialogShade>("DialogShade")
        .Field("shade", &DialogShade::shade)
        .Field("dialogs", &DialogShade::dialogs);
    types.Component<Popup>("Popup").Method("OkClick", &Popup::OkClick);
    // No method is listed, as presses arrive through the overridden pointer handlers; MainUI is
    // the one thing to set.
    types.Component<PlayButton>("PlayButton").Field("MainUI", &PlayButton::MainUI);

    // LevelManager calls this component directly and hooks its button itself, so no method is
    // named.
    types.Component<LevelItem>("LevelItem")
        .Field("unlock", &LevelItem::unlock)
        .Field("id", &LevelItem::id)
        .Field("stars", &LevelItem::stars);
    // Awake overwrites maxLevel and unlockLevel from the level table and the store, so values set
    // for them do not last. ItemClick stays out because Init attaches it to the buttons in code.
    types.Component<LevelManager>("LevelManager")
        .Field("_dataLevel", &LevelManager::_dataLevel)
        .Field("levelList", &LevelManager::levelList)
        .Field("maxLevel", &LevelManager::maxLevel)
        .Field("unlockLevel", &LevelManager::unlockLevel)
        .Field("curLevel", &LevelManager::curLevel)
        .Method("BackMenu", &LevelManager::BackMenu);

    types.Component<ShopItem>("ShopItem")
        .Field("icon", &ShopItem::icon)
        .Field("values", &ShopItem::values)
        .Field("Touch", &ShopItem::Touch)
        .Field("id", &ShopItem::id)
        .Field("sprite", &ShopItem::sprite)
        .Field("number", &ShopItem::number)
        .Method("ShowTouch", &ShopItem::ShowTouch)
        .Method("HidenTouch", &ShopItem::HidenTouch);
    // The cards, the large displays and the selection are built when the shop starts.
    types.Component<Shop>("Shop")
        .Field("ItemIcon", &Shop::ItemIcon)
        .Field("ItemName", &Shop::ItemName)
        .Field("ItemPrice", &Shop::ItemPrice)
        .Field("ItemSll", &Shop::ItemSll)
        .Field("Content", &Shop::Content)
        .Field("sll", &Shop::sll)
        .Field("TableItem", &Shop::TableItem)
        .Field("ItemPrefab", &Shop::ItemPrefab)
        .Field("goldBar", &Shop::goldBar)
        .Field("shopData", &Shop::shopData)
        .Method("InitShop", &Shop::InitShop)
        .Method("BuyClick", &Shop::BuyClick)
        .Method("UpdateGift", &Shop::UpdateGift)
        .Method("RefreshLangue", &Shop::RefreshLangue);

    // OkIE calls NoGift directly when no ad is ready, but NoGiftOK has no caller in the class, so
    // closing the no-gift box rests on this name.
    types.Component<GiftBox>("GiftBox")
        .Field("NoGiftBox", &GiftBox::NoGiftBox)
        .Field("sceneName", &GiftBox::sceneName)
        .Method("OkClick", &GiftBox::OkClick)
        .Method("CancelClick", &GiftBox::CancelClick)
        .Method("NoGift", &GiftBox::NoGift)
        .Method("NoGiftOK", &GiftBox::NoGiftOK);
}

}  // namespace game
