#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

// The root of a UI tree drawn above the world in the virtual canvas (see ViewLayout). Its
// descendants are UI elements: their local positions are canvas units, y up, relative to the
// anchor point in their parent's rectangle (the canvas centre by default). Canvases are drawn
// by sortingOrder, then in hierarchy order; inside one, later siblings cover earlier ones.
class Canvas final : public Component {
  public:
    int32_t sortingOrder = 0;
};

}  // namespace engine
