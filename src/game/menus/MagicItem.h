#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Picture.h"
#include "engine/render/Text.h"

namespace game {

// One card of the pre-battle magic bar.
class MagicItem : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> iconSelected;  // its child 0 is the chosen mark
    engine::Ref<engine::Text> values;         // the owned count
    int32_t id = 0;
    bool unlock = false;
    bool selected = false;
    engine::PictureRef sprite;
    std::string number;

    int32_t Id() const { return id; }
    void SetId(int32_t v) { id = v; }
    bool Unlock() const { return unlock; }
    // Shows or hides the selection frame with the flag.
    void SetUnlock(bool v);
    bool Selected() const { return selected; }
    // Shows or hides the chosen mark with the flag.
    void SetSelected(bool v);
    const engine::PictureRef& Sprite() const { return sprite; }
    void SetSprite(const engine::PictureRef& v);
    const std::string& Number() const { return number; }
    void SetNumber(const std::string& v);
};

}  // namespace game
