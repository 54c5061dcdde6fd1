#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// The part of an image's rectangle that shows for a fill, as a triangle fan (the first point is
// the hub) in fractions of the rectangle: 0..1 from the bottom-left corner, y up. Empty when
// nothing shows; the whole rectangle for FillMethod::None or a full amount.
std::vector<Vec2> ImageFillFan(FillMethod method, int origin, bool clockwise, float amount);

}  // namespace engine
