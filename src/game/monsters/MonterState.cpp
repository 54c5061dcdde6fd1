/*
 * Maps a monster state to a constant string; a value outside the enumeration falls through the
 * switch and gives "None".
 */
#include "game/monsters/MonterState.h"

namespace game {

const char* MonterStateName(MonterState state) {
    switch (state) {
        case MonterState::None:
            return "None";
        case MonterState::Idle:
            return "Idle";
        case MonterState::Eating:
            return "Eating";
        case MonterState::Walk:
            return "Walk";
        case MonterState::Dead:
            return "Dead";
    }
    return "None";
}

}  // namespace game
