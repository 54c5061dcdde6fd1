#pragma once

#include "engine/anim/Affine2.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// A rectangle in canvas units: origin at the canvas centre, y up.
struct CanvasRect {
    Vec2 min;
    Vec2 max;
    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// Where a UI element is: the map from its local space (origin at its pivot, canvas units) to
// the canvas, and its rectangle in local space.
struct UIGeometry {
    Affine2 toCanvas;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};

    Vec2 localMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
    Vec2 localMax() const { return {(1.0f - pivot.x) * size.x, (1.0f - pivot.y) * size.y}; }
    // The bounds of the element's rectangle on the canvas (exact unless rotated).
    CanvasRect canvasRect() const;
    bool Contains(Vec2 canvasPoint) const;
};

// The whole canvas: the parent of a Canvas object's children.
UIGeometry CanvasGeometry(Vec2 canvasSize);
// A child element placed in its parent's geometry by its transform and UIRect (objects without
// a UIRect are empty rectangles at their position).
UIGeometry ChildGeometry(const UIGeometry& parent, const GameObject& child);
// An element's geometry found by walking up to its Canvas (or its root when it has none).
UIGeometry ResolveUIGeometry(const GameObject& element, Vec2 canvasSize);

// The element's rectangle on the canvas, and whether a canvas point is inside it, with the
// canvas size of the element's world's current screen.
CanvasRect UICanvasRect(const GameObject& element);
bool UIHitTest(const GameObject& element, Vec2 canvasPoint);
// The same for a screen point (pixels, top-left origin, y down).
bool UIHitTestScreen(const GameObject& element, Vec2 screenPoint);

}  // namespace engine
