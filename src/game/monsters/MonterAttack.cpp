#include "game/monsters/MonterAttack.h"

namespace game {

void MonterAttack::SetRowOder(int _row) {
    row = _row;
}

}  // namespace game
