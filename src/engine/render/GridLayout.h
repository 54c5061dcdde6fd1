#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Lays out the active children of a UI element in rows of `columns` cells, left to right and top
// to bottom, from the top-left corner of the element's rectangle (or around its position when it
// has none). Children made at run time (cards of a table) are placed in the frame they appear.
class GridLayout : public Component {
  public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{10.0f, 10.0f};
    int32_t columns = 5;
    Vec2 padding{0.0f, 0.0f};  // from the top-left corner

    void Start() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
    void Arrange();
};

}  // namespace engine
