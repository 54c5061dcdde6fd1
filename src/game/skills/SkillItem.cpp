#include "game/skills/SkillItem.h"

namespace game {

void SkillItem::SetSprite(const engine::PictureRef& v) {
    sprite = v;
    if (icon) {
        icon->picture = v;
    }
}

void SkillItem::SetTxtprice(const std::string& v) {
    txtprice = v;
    if (price) {
        price->text = v;
    }
}

}  // namespace game
