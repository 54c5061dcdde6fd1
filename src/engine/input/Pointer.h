#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Which pointer an input belongs to: the mouse, or one finger of a touch screen. A press, its
// drag and its release stay with the pointer that made the press.
using PointerId = int64_t;
inline constexpr PointerId kMousePointer = -1;
// The finger that input scripts and bots use.
inline constexpr PointerId kScriptedFinger = -2;

enum class PointerKind {
    Mouse,  // has a position (hovers) from its first move until it leaves the window
    Touch,  // has a position only while it touches, and in the frame it lifts
};

// One raw pointer input, queued for the next frame.
struct PointerInput {
    enum class Type { Down, Move, Up, Leave };
    // The units of position: screen pixels (top-left origin, y down), the window's own points
    // (SDL mouse coordinates, which differ from pixels on high-density screens), or fractions of
    // the window (SDL touch coordinates).
    enum class Units { Pixels, WindowPoints, WindowFractions };

    Type type = Type::Move;
    PointerId id = kMousePointer;
    PointerKind kind = PointerKind::Mouse;
    Vec2 position;
    Units units = Units::Pixels;
};

// What game code reads about a pointer in the current frame.
struct PointerState {
    PointerId id = kMousePointer;
    PointerKind kind = PointerKind::Mouse;
    Vec2 screenPosition;             // pixels, top-left origin, y down
    Vec2 canvasPosition;             // UI canvas units, origin at the view's centre, y up
    Vec3 worldPosition;              // through the main camera, z = 0
    bool present = false;            // has a position: a hovering mouse or a touching finger
    bool held = false;               // pressed now
    bool pressedThisFrame = false;   // went down during this frame
    bool releasedThisFrame = false;  // went up during this frame
    bool overUI = false;             // a UI element is under it
};

}  // namespace engine
