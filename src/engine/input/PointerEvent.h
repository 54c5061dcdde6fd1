#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Pointer.h"

namespace engine {

class GameObject;

// What a UI element is told about the pointer with each notification.
struct PointerEvent {
    PointerId pointerId = kMousePointer;
    Vec2 position;            // screen pixels, top-left origin, y down
    Vec2 pressPosition;       // where the press began, screen pixels
    Vec2 delta;               // screen pixels moved since the previous drag notification
    Vec2 canvasPosition;      // UI canvas units
    Vec3 worldPosition;       // through the main camera, z = 0
    Ref<GameObject> hovered;  // the UI element under the pointer now, if any
    bool dragging = false;
};

}  // namespace engine
