#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Picture.h"
#include "engine/render/Text.h"

namespace game {

// What a slot of a bar of chosen things shows: a picture and a line of text (a plant's price or
// a magic item's owned count).
class ChosenSlot : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> price;
    int32_t id = 0;
    bool has = false;
    engine::PictureRef sprite;
    std::string txtprice;

    int32_t Id() const { return id; }
    void SetId(int32_t v) { id = v; }
    bool Has() const { return has; }
    void SetHas(bool v) { has = v; }
    const engine::PictureRef& Sprite() const { return sprite; }
    void SetSprite(const engine::PictureRef& v) {
        sprite = v;
        if (icon) {
            icon->picture = v;
        }
    }
    const std::string& Txtprice() const { return txtprice; }
    void SetTxtprice(const std::string& v) {
        txtprice = v;
        if (price) {
            price->text = v;
        }
    }
};

}  // namespace game
