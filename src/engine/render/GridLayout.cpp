#include "engine/render/GridLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/UIRect.h"

namespace engine {

void GridLayout::Arrange() {
    const int perRow = std::max(1, columns);
    Vec2 origin;  // the centre of the first cell, in the element's local units
    if (const UIRect* rect = gameObject().GetComponent<UIRect>()) {
        // Children anchored at the element's centre (the default anchor).
        origin = {-rect->size.x * 0.5f + padding.x + cellSize.x * 0.5f,
                  rect->size.y * 0.5f - padding.y - cellSize.y * 0.5f};
    }
    int index = 0;
    for (GameObject* child : transform().children()) {
        if (!child->activeSelf()) {
            continue;
        }
        const int column = index % perRow;
        const int row = index / perRow;
        const Vec3 old = child->transform().localPosition();
        child->transform().SetLocalPosition({origin.x + column * (cellSize.x + spacing.x),
                                             origin.y - row * (cellSize.y + spacing.y), old.z});
        ++index;
    }
}

}  // namespace engine
