/*
 * Keeps a magic card's values and its widgets in step: each setter stores the value first, then
 * updates the widget if one is set.
 */
#include "game/menus/MagicItem.h"

#include "engine/core/GameObject.h"
#include "game/menus/ChildMark.h"

namespace game {

void MagicItem::SetUnlock(bool v) {
    unlock = v;
    if (iconSelected) {
        // Switches the whole frame object, whereas SetSelected changes only the mark inside it.
        iconSelected->gameObject().SetActive(v);
    }
}

void MagicItem::SetSelected(bool v) {
    selected = v;
    ShowChildMark(iconSelected, v);
}

void MagicItem::SetSprite(const engine::PictureRef& v) {
    sprite = v;
    if (icon) {
        icon->picture = v;
    }
}

void MagicItem::SetNumber(const std::string& v) {
    number = v;
    if (values) {
        values->text = v;
    }
}

}  // namespace game
