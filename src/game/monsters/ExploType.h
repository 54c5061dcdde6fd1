#pragma once

#include <cstdint>

namespace game {

// What a short-lived damage object hurts on contact: plant impacts hurt monsters, monster
// strikes hurt plants. Normal hurts nothing; Single and MutilRow hurt their own row; MutilAll
// every row; Posion is the plants' poison (a monster strike of that kind hurts nothing).
enum class ExploType : int32_t { Normal = 0, Single = 1, MutilRow = 2, MutilAll = 3, Posion = 4 };

}  // namespace game
