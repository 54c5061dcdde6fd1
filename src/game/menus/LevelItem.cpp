/*
 * Fills one level button: its number, its stars and its open look, which carries the number text.
 */
#include "game/menus/LevelItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/StarRow.h"

namespace game {

void LevelItem::InitItem(int32_t levelId) {
    id = levelId;
    // Position 0 reads as "1".
    SetChildZeroText(unlock.get(), std::to_string(levelId + 1));
}

void LevelItem::SetStars(int32_t earned) {
    ShowStarRow(stars.get(), earned);
}

void LevelItem::SetUnlock() {
    if (unlock) {
        unlock->SetActive(true);
    }
}

}  // namespace game
