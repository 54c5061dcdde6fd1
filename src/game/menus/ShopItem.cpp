/*
 * Shows a shop card's picture and price and keeps its selection mark, which is instantiated once
 * and then switched on and off.
 */
#include "game/menus/ShopItem.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace game {

namespace {

// Where the selection mark sits on its card.
constexpr engine::Vec3 kTouchPosition{30.0f, -32.0f, 0.0f};

}  // namespace

void ShopItem::SetSprite(engine::PictureRef picture) {
    sprite = std::move(picture);
    if (icon) {
        icon->picture = sprite;
    }
}

void ShopItem::SetNumber(std::string text) {
    number = std::move(text);
    if (values) {
        values->text = number;
    }
}

void ShopItem::ShowTouch() {
    if (!TouchObj) {
        CreateTouch();
    }
    if (TouchObj) {
        TouchObj->SetActive(true);
    }
}

void ShopItem::HidenTouch() {
    if (!TouchObj) {
        // Hiding creates the mark too, so a card's first ShowTouch() or HidenTouch() makes it.
        CreateTouch();
    }
    if (TouchObj) {
        TouchObj->SetActive(false);
    }
}

void ShopItem::CreateTouch() {
    // Without a template TouchObj stays empty, and each later call tries again.
    if (!Touch || !Touch->root) {
        return;
    }
    engine::GameObject& mark = world().Instantiate(*Touch->root, &transform());
    mark.transform().SetLocalPosition(kTouchPosition);
    TouchObj = &mark;
}

}  // namespace game
