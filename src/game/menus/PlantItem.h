#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Picture.h"
#include "engine/render/Text.h"

namespace game {

// One card of the pre-battle plant table.
class PlantItem final : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> iconSeleted;  // its child 0 is the chosen mark
    engine::Ref<engine::Text> price;
    int32_t id = 0;
    bool seleted = false;
    bool unlock = false;

    int32_t Id() const { return id; }
    bool Seleted() const { return seleted; }
    // Shows or hides the chosen mark with the flag.
    void SetSeleted(bool v);
    bool Unlock() const { return unlock; }
    // An unlocked card shows its selection frame.
    void SetUnlock(bool v);

    void Init(int32_t _id, const engine::PictureRef& _icon, const std::string& _price);
};

}  // namespace game
