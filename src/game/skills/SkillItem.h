#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "engine/input/Pointer.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Image.h"
#include "engine/render/Picture.h"
#include "engine/render/Text.h"

namespace engine {
class GameObject;
}

namespace game {

// One slot of the in-battle skill bar: a chosen magic item with its picture and owned count. The
// scarecrow fills it when the battle starts. Dragging it out makes a drag object that follows the
// pointer; released over a target the item can act on, the item is cast there, one owned item is
// used up and the slot reloads for a while, its Lock overlay counting down.
class SkillItem : public engine::Component,
                  public engine::PointerDownHandler,
                  public engine::DragHandler {
  public:
    static constexpr float kDragDepth = 10.0f;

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
    // Set with the slot's template, may be none: shown while none of the item is owned, so a slot
    // that cannot be dragged looks it.
    engine::Ref<engine::GameObject> emptyLook;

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

    void OnPointerDown(const engine::PointerEvent& event) override;
    // With an owned item and the slot not reloading, a drag object appears at the pointer.
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    // Casts the item on the drag object's target if it can act on it; the drag object goes.
    void OnEndDrag(const engine::PointerEvent& event) override;
    // A slot hidden in the middle of a drag takes its drag object with it.
    void OnDisable() override;

  private:
    // The cast on the target under the drag object, dropped at `drop`.
    void Cast(engine::GameObject* target, engine::Vec3 drop);
    bool CastOnPlant(engine::GameObject& target);
    bool CastOnCannon(engine::GameObject& target);
    void CastStrike(engine::GameObject& target, engine::Vec3 drop);
    // One owned item used up, the counts shown again, the slot locked.
    void CastItem();
    void DelayLock();
    engine::Routine DelayUI(float delay);
    void DropDrag();
    void Refused(const char* reason) const;
    // Shows the empty look by the stored owned count.
    void ShowOwned();

    engine::PointerId dragPointer_ = engine::kMousePointer;  // the finger that made the drag
    bool castThisDrop_ = false;
};

}  // namespace game
