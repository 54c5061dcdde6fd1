/*
 * Fills in a star rating by switching the first child of each slot on or off.
 */
#include "game/menus/StarRow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void ShowStarSlot(engine::GameObject* row, std::int32_t slot, bool earned) {
    if (row == nullptr || slot < 0 || slot >= row->transform().childCount()) {
        return;
    }
    engine::Transform& star = row->transform().GetChild(slot);
    if (star.childCount() > 0) {
        star.GetChild(0).gameObject().SetActive(earned);
    }
}

void ShowStarRow(engine::GameObject* row, std::int32_t earned) {
    if (row == nullptr) {
        return;
    }
    for (std::int32_t i = 0; i < row->transform().childCount(); ++i) {
        // With earned 2 and three slots, slots 0 and 1 show their star and slot 2 hides it.
        ShowStarSlot(row, i, i < earned);
    }
}

}  // namespace game
