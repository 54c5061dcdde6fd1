#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

// The cell finder on a plant's drag ghost: it keeps the free cells the ghost overlaps and shows a
// preview of the plant in the cell where it would be placed.
class ItemDrag : public engine::Component {
  public:
    engine::Ref<engine::GameObject> cellTarget;  // where the plant would be placed now, or none
    engine::TemplateRef tempInCellPref;
    engine::Ref<engine::GameObject> tempInCell;  // the preview, hidden until a free cell is found
    std::vector<engine::Ref<engine::GameObject>> cellTargetList;  // in the order of entry

    engine::TemplateRef TempInCellPref() const { return tempInCellPref; }
    // Keeps the template and makes the preview from it, hidden.
    void SetTempInCellPref(engine::TemplateRef value);
    const engine::Ref<engine::GameObject>& CellTarget() const { return cellTarget; }
    void SetCellTarget(engine::Ref<engine::GameObject> value) { cellTarget = std::move(value); }

    // The ghost's figure is drawn at this order.
    void SetOder(int oder);

    // The last free cell entered becomes the target. Leaving a cell keeps the target and the
    // preview where they are while the ghost still overlaps another free cell.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
