#pragma once

#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {

// A row of star slots: each child of the row is one slot, its empty picture, and the slot's
// child 0 the earned star over it. Shows the earned star of the first `earned` slots and hides
// the others' (a missing row or child does nothing).
void ShowStarRow(engine::GameObject* row, std::int32_t earned);
// Shows the earned star of one slot, or hides it.
void ShowStarSlot(engine::GameObject* row, std::int32_t slot, bool earned);

}  // namespace game
