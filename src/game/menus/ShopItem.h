#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"
#include "engine/render/Image.h"
#include "engine/render/Picture.h"
#include "engine/render/Text.h"

namespace engine {
class GameObject;
}

namespace game {

// One card of the shop: the item's picture and price, and a selection mark made on first use.
class ShopItem : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;   // set with the template
    engine::Ref<engine::Text> values;  // the price; set with the template
    engine::TemplateRef Touch;         // the selection mark
    int32_t id = 0;                    // the card's index
    engine::PictureRef sprite;
    std::string number;
    engine::Ref<engine::GameObject> TouchObj;  // the selection mark once made

    int32_t Id() const { return id; }
    void SetId(int32_t value) { id = value; }
    const engine::PictureRef& Sprite() const { return sprite; }
    void SetSprite(engine::PictureRef picture);
    const std::string& Number() const { return number; }
    void SetNumber(std::string text);

    void ShowTouch();
    void HidenTouch();

  private:
    void CreateTouch();
};

}  // namespace game
