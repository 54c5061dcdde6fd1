#include "game/battle/GameManager.h"

namespace game {

// The falling sun: for now no sun falls; the routine ends at once.
engine::Routine GameManager::MakeSun(float /*delay*/) {
    co_return;
}

}  // namespace game
