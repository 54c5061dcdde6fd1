/*
 * Keeps a plant card's chosen and unlocked flags and carries them over to its images.
 */
#include "game/menus/PlantItem.h"

#include "engine/core/GameObject.h"
#include "game/menus/ChildMark.h"

namespace game {

void PlantItem::SetSeleted(bool v) {
    seleted = v;
    ShowChildMark(iconSeleted, v);
}

void PlantItem::SetUnlock(bool v) {
    unlock = v;
    // Only unlocking touches the frame; passing false leaves it as it was.
    if (v && iconSeleted) {
        iconSeleted->gameObject().SetActive(true);
    }
}

void PlantItem::Init(int32_t _id, const engine::PictureRef& _icon, const std::string& _price) {
    id = _id;
    if (icon) {
        icon->picture = _icon;
    }
    if (price) {
        price->text = _price;
    }
}

}  // namespace game
