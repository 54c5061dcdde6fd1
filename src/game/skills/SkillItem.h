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

// One slot of the in-battle skill bar: a chosen magic item with its picture and owned count. The
// scarecrow fills it when the battle starts.
class SkillItem : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> price;  // the owned count
    engine::Ref<engine::Image> Lock;  // reload overlay: its fill amount is the reload time left
    int32_t id = 0;                   // magic id
    bool has = false;
    engine::PictureRef sprite;
    std::string txtprice;
    int32_t count = 0;  // owned count, read when a drag begins
    engine::TemplateRef itemDragPrefab;
    engine::Ref<engine::GameObject> itemDrag;  // the drag object of the drag under way
    float timeReload = 0.0f;                   // seconds of reload after a cast
    bool lockClick = false;                    // reloading: drags are refused
    float time = 0.0f;                         // countdown step
    float cur = 0.0f;                          // reload time left

    int32_t Id() const { return id; }
    void SetId(int32_t v) { id = v; }
    bool Has() const { return has; }
    void SetHas(bool v) { has = v; }
    const engine::PictureRef& Sprite() const { return sprite; }
    void SetSprite(const engine::PictureRef& v);
    const std::string& Txtprice() const { return txtprice; }
    void SetTxtprice(const std::string& v);
    const engine::TemplateRef& ItemDragPrefab() const { return itemDragPrefab; }
    void SetItemDragPrefab(const engine::TemplateRef& v) { itemDragPrefab = v; }
    float TimeReload() const { return timeReload; }
    void SetTimeReload(float v) { timeReload = v; }
};

}  // namespace game
