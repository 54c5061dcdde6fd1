#include "game/grid/GamePlantItem.h"

#include <string>

namespace game {

void GamePlantItem::SetPlantData(const DataPlants::Plant& v) {
    plantData = v;
    id = plantData.id;
    SetSprite(plantData.icon);
    SetTxtprice(plantData.price);
    target = plantData.plant;
    temp = plantData.PlantTemp;
}

void GamePlantItem::SetSprite(engine::PictureRef v) {
    sprite = std::move(v);
    if (icon) {
        icon->picture = sprite;
    }
}

void GamePlantItem::SetTxtprice(int32_t v) {
    txtprice = v;
    if (price) {
        price->text = std::to_string(v);
    }
}

}  // namespace game
