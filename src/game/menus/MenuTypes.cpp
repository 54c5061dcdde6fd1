#include "game/menus/MenuTypes.h"

#include <string>
#include <utility>

#include "engine/data/Reflect.h"
#include "game/menus/ItemPlantSeleted.h"
#include "game/menus/MagicItem.h"
#include "game/menus/MagicItemSelected.h"
#include "game/menus/PlantAndSkill.h"
#include "game/menus/PlantItem.h"

namespace game {

namespace {

// The two kinds of chosen slot share their fields through their base.
template <class Slot>
void RegisterChosenSlot(engine::TypeRegistry& types, std::string name) {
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
    types.Component<PlantItem>("PlantItem")
        .Field("icon", &PlantItem::icon)
        .Field("iconSeleted", &PlantItem::iconSeleted)
        .Field("price", &PlantItem::price)
        .Field("id", &PlantItem::id)
        .Field("seleted", &PlantItem::seleted)
        .Field("unlock", &PlantItem::unlock);

    types.Component<MagicItem>("MagicItem")
        .Field("icon", &MagicItem::icon)
        .Field("iconSelected", &MagicItem::iconSelected)
        .Field("values", &MagicItem::values)
        .Field("id", &MagicItem::id)
        .Field("unlock", &MagicItem::unlock)
        .Field("selected", &MagicItem::selected)
        .Field("sprite", &MagicItem::sprite)
        .Field("number", &MagicItem::number);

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
        .Field("_dataPlants", &PlantAndSkill::_dataPlants)
        .Field("_itemsData", &PlantAndSkill::_itemsData)
        .Field("plantsSeletedBar", &PlantAndSkill::plantsSeletedBar)
        .Field("magicSelectedGroup", &PlantAndSkill::magicSelectedGroup)
        .Method("ShowShop", &PlantAndSkill::ShowShop)
        .Method("HidenShop", &PlantAndSkill::HidenShop)
        .Method("PlayClick", &PlantAndSkill::PlayClick);
}

}  // namespace game
