#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"
#include "engine/input/Pointer.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Image.h"
#include "engine/render/Picture.h"
#include "engine/render/Text.h"
#include "game/content/DataPlants.h"

namespace engine {
class GameObject;
}

namespace game {

// A seed card of the battle: the picture and price of one chosen plant. Dragging it onto a free
// cell places the plant there and pays its price in sun. One finger at a time drags a card.
class GamePlantItem final : public engine::Component,
                            public engine::PointerDownHandler,
                            public engine::DragHandler {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> price;  // its parent's animator takes "add" and "remove"
    int32_t id = -1;
    bool has = false;
    engine::PictureRef sprite;
    int32_t txtprice = 0;
    engine::TemplateRef target;  // the drag ghost
    engine::TemplateRef temp;    // the cell preview
    engine::TemplateRef plantPref;
    engine::Ref<engine::GameObject> obj;  // the drag ghost while a drag lasts
    DataPlants::Plant plantData;
    // Set with the card's template, may be none: shown while the sun does not cover the price,
    // so a card the player cannot pay for looks greyed.
    engine::Ref<engine::GameObject> unpaidLook;

    const DataPlants::Plant& PlantData() const { return plantData; }
    // Fills the card from the record: id, picture, price and the drag templates.
    void SetPlantData(const DataPlants::Plant& v);
    engine::TemplateRef Temp() const { return temp; }
    void SetTemp(engine::TemplateRef v) { temp = std::move(v); }
    engine::TemplateRef Target() const { return target; }
    void SetTarget(engine::TemplateRef v) { target = std::move(v); }
    int32_t Id() const { return id; }
    void SetId(int32_t v) { id = v; }
    bool Has() const { return has; }
    void SetHas(bool v) { has = v; }
    engine::PictureRef Sprite() const { return sprite; }
    // Also puts the picture into the card's image.
    void SetSprite(engine::PictureRef v);
    int32_t Txtprice() const { return txtprice; }
    // Also shows the price in the card's text.
    void SetTxtprice(int32_t v);

    // Shows the unpaid look by the sun of the moment.
    void Update() override;

    void OnPointerDown(const engine::PointerEvent& event) override;
    // With sun enough for the price, a ghost of the plant follows the pointer; otherwise the
    // price panel plays "remove" and the sound player its refusal sound.
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    // Over a free cell and with the price still covered, the plant is placed and paid for.
    void OnEndDrag(const engine::PointerEvent& event) override;
    // A card hidden in the middle of a drag takes its ghost and preview with it.
    void OnDisable() override;

  private:
    bool CheckSun() const;
    void PriceCue(const char* trigger) const;
    // The price is not covered: the price panel's "remove" cue and the refusal sound.
    void RefuseForSun() const;
    // Places the plant in the cell; false when nothing was placed.
    bool Plant(engine::GameObject& cellObject);
    void DropGhost();

    engine::PointerId dragPointer_ = engine::kMousePointer;  // the finger that made the ghost
};

}  // namespace game
