#pragma once

#include "game/content/DataPlants.h"
#include "game/content/DataShop.h"

namespace game {

// Sorts the plants (or the magic items) by id, ascending and stable, in place: every holder of
// the shared table sees the sorted array from then on.
void SortById(DataPlants& table);
void SortById(DataShop& table);

}  // namespace game
