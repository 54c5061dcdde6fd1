#pragma once

#include <array>
#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {

// The sorting order of an object drawn in a row (a plant, a monster, a strike, an impact):
// bases[r] + addByType for a row r from 0 to 4, -1 for any other row.
int RowSortingOrder(int row, const std::array<int32_t, 5>& bases, int32_t addByType);

// Gives every picture of the object and below it, hidden ones too, this sorting order.
void SortPictures(engine::GameObject& object, int order);

// Gives the particles of the object and of its shown children this sorting order (those of
// hidden children keep theirs), then every picture as SortPictures does.
void SortParticlesAndPictures(engine::GameObject& object, int order);

}  // namespace game
