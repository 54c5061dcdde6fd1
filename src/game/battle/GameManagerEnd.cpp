#include "engine/core/World.h"
#include "game/battle/GameManager.h"

namespace game {

// The victory sequence: for now it only marks its start.
engine::Routine GameManager::VictoryIE() {
    if (world().trace().enabled()) {
        world().trace().Emit("victory_start");
    }
    co_return;
}

}  // namespace game
