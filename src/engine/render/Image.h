#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A UI picture filling its element's rectangle (a plain rectangle of its colour without one).
// With a fill method only fillAmount (0..1) of it shows: Horizontal from fillOrigin 0 = left or
// 1 = right; Vertical from 0 = bottom or 1 = top; Radial360 sweeps around the centre starting
// at 0 = bottom, 1 = right, 2 = top, 3 = left, clockwise unless fillClockwise is off.
class Image final : public Component {
  public:
    PictureRef picture;
    Color color;
    FillMethod fillMethod = FillMethod::None;
    int32_t fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;  // fit the picture inside the rectangle, centred
};

}  // namespace engine
