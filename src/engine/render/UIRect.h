#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class UIStretch { None, Horizontal, Vertical, Both };

// The rectangle of a UI element, in canvas units. The element's position (its transform's local
// position) places its pivot relative to its anchor: a point of the parent's rectangle given as
// fractions from the parent's bottom-left corner (0.5, 0.5 is the centre; 1, 1 the top right).
// Along a stretched axis the element spans the parent's rectangle and size adds to it.
class UIRect final : public Component {
  public:
    Vec2 size{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};   // fractions of size from the bottom-left corner
    Vec2 anchor{0.5f, 0.5f};  // fractions of the parent's rectangle
    UIStretch stretch = UIStretch::None;
};

}  // namespace engine
