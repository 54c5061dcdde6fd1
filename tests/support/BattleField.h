#pragma once

#include "support/PngImage.h"

namespace testing_support {

// The battle field of the game's scenes as a 1280 x 720 window shows it with the camera at rest:
// the view is 4.68 world units tall around y 0.17, 153.85 pixels a unit.
namespace battle_field {

// The y of each row's cells and spawn point, from the top row down, the size of a cell and the x
// of the first column's cells.
inline constexpr double kRowY[5] = {0.95, 0.3, -0.35, -1.0, -1.65};
inline constexpr double kCell = 0.65;
inline constexpr double kFirstColumnX = -2.145;

// The lawn's two shades of grass, alternating from cell to cell.
inline constexpr Rgba kLightGrass{0x86, 0xd6, 0x5e};
inline constexpr Rgba kDarkGrass{0x6c, 0xc0, 0x4a};

// The screen pixel of a world x or y.
int ScreenX(double x);
int ScreenY(double y);

}  // namespace battle_field

}  // namespace testing_support
