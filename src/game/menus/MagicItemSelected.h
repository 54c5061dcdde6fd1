#pragma once

#include "game/menus/ChosenSlot.h"

namespace game {

// A slot of the chosen-magic group: shows the item's picture and the owned count of the moment
// it was chosen.
class MagicItemSelected final : public ChosenSlot {};

}  // namespace game
