#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace engine {

// A picture in the world at its object's position, rotation and scale. World renderers are
// drawn by sortingOrder, higher over lower.
class SpriteRenderer final : public Component {
  public:
    // Sprites without a size are their picture's natural size at this many pixels per unit.
    static constexpr float kPixelsPerUnit = 100.0f;

    PictureRef picture;
    Color color;
    bool flipX = false;
    bool flipY = false;
    Vec2 size{0.0f, 0.0f};   // world units; (0, 0) for the picture's natural size
    Vec2 pivot{0.5f, 0.5f};  // the point of the picture at the object's position
    int32_t sortingOrder = 0;

    // The size drawn, before the object's scale.
    Vec2 drawnSize() const {
        if (size.x > 0.0f && size.y > 0.0f) {
            return size;
        }
        if (picture) {
            return picture->naturalSize * (1.0f / kPixelsPerUnit);
        }
        return {0.0f, 0.0f};
    }
};

}  // namespace engine
