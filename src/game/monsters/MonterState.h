#pragma once

#include <cstdint>

namespace game {

// Where an ordinary monster is in its life. Eating is declared but never entered.
enum class MonterState : int32_t { None = 0, Idle = 1, Eating = 2, Walk = 3, Dead = 4 };

// The state's name as the trace and the content write it.
const char* MonterStateName(MonterState state);

}  // namespace game
