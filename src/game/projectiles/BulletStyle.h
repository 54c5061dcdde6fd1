#pragma once

#include <cstdint>

namespace game {

// How a plant projectile flies and what its contacts do: Basic explodes at the first monster
// of its row, Link explodes at the height of the monster it touched (or when it drops below its
// floor after a teleport), Canon flies on through its row setting off an impact at every
// monster, Laze neither moves nor reacts.
enum class Style : int32_t { Basic = 0, Link = 1, Canon = 2, Laze = 3 };

// None: standing. Active: flying. Advanture: no behaviour of its own.
enum class StateBullet : int32_t { None = 0, Active = 1, Advanture = 2 };

// The style's name as the content and the trace write it.
const char* StyleName(Style style);

}  // namespace game
