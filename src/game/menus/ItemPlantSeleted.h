#pragma once

#include "game/menus/ChosenSlot.h"

namespace game {

// A slot of the chosen-plants bar: shows the plant's picture and price.
class ItemPlantSeleted final : public ChosenSlot {};

}  // namespace game
