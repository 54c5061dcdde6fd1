/*
 * Maps world points to the nearest window pixel: x -2.145 gives 310, y 0.95 gives 240.
 */
#include "support/BattleField.h"

#include <cmath>

namespace testing_support::battle_field {

int ScreenX(double x) {
    return static_cast<int>(std::lround(640.0 + x * 720.0 / 4.68));
}

int ScreenY(double y) {
    return static_cast<int>(std::lround(360.0 - (y - 0.17) * 720.0 / 4.68));
}

}  // namespace testing_support::battle_field
