/*
 * Tracks the free cells a drag ghost touches and moves one preview object between them.
 * SetTempInCellPref makes the preview; entering a cell adds it to the list and makes it the
 * target, and leaving removes it. Whoever owns the ghost reads cellTarget on release and must
 * destroy the preview too.
 */
#include "game/grid/ItemDrag.h"

#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/physics/Collider2D.h"
#include "game/grid/BaseOder.h"
#include "game/grid/Cell.h"

namespace game {

void ItemDrag::SetTempInCellPref(engine::TemplateRef value) {
    tempInCellPref = std::move(value);
    // The old preview goes first, so a new template never leaves two; an empty template leaves
    // none.
    if (tempInCell) {
        world().Destroy(*tempInCell);
    }
    tempInCell.Reset();
    if (!tempInCellPref || !tempInCellPref->root) {
        return;
    }
    engine::GameObject& preview = world().Instantiate(*tempInCellPref->root);
    preview.SetActive(false);
    tempInCell = &preview;
}

void ItemDrag::SetOder(int oder) {
    if (auto* figure = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true)) {
        figure->SetSortingOrder(oder);
    }
}

void ItemDrag::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    const auto* cell = object.GetComponent<Cell>();
    // Occupancy is tested on entry only, so a cell filled later stays listed and must be checked
    // again before planting.
    if (cell == nullptr || cell->HasPlant()) {
        return;
    }
    cellTargetList.emplace_back(&object);
    cellTarget = cellTargetList.back();
    if (engine::GameObject* preview = tempInCell.get()) {
        // Position and row order are set before the preview is shown, so it does not appear in its
        // former cell.
        preview->transform().SetPosition(object.transform().position());
        if (auto* order = preview->GetComponent<BaseOder>()) {
            order->TempSkeloOderByRow(cell->Row());
        }
        preview->SetActive(true);
    }
}

void ItemDrag::OnTriggerExit2D(engine::Collider2D& other) {
    if (cellTargetList.empty()) {
        return;
    }
    const engine::GameObject* object = &other.gameObject();
    std::erase_if(cellTargetList, [object](const engine::Ref<engine::GameObject>& entry) {
        return entry.get() == object;
    });
    // After entering A and then B, leaving B keeps B as the target because A is still listed;
    // leaving A then clears it.
    if (cellTargetList.empty()) {
        cellTarget.Reset();
        if (tempInCell) {
            tempInCell->SetActive(false);
        }
    }
}

}  // namespace game
