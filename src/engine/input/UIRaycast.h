#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;
class World;

// Decides whether a UI element takes the pointer itself, overriding the rule of IsRaycastTarget:
// raycastTarget on makes an invisible hit area, off lets the pointer through (to what lies
// beneath, or to nothing). Its children are not affected.
class UIRaycast final : public Component {
  public:
    bool raycastTarget = true;
};

// Whether the pointer can hit this element: it is active in the hierarchy, has a UIRect, and
// shows an enabled Image or Text or has an enabled pointer handler component (Button, a card that
// takes drags) — unless an enabled UIRaycast says otherwise.
bool IsRaycastTarget(const GameObject& element);

// The topmost raycast target containing the canvas point, or nullptr. Canvases are stacked by
// sorting order, then hierarchy order; inside one, children lie over their parent and later
// siblings over earlier ones, as they are drawn.
GameObject* RaycastUI(const World& world, Vec2 canvasPoint, Vec2 canvasSize);

// The lists a raycast works with, kept by a caller that casts every frame, so that casting
// allocates only when the scene reaches a new peak of canvases (or shows a component class not
// met before).
struct UIRaycastScratch {
    struct Stacked {
        int32_t order = 0;
        GameObject* root = nullptr;
    };
    std::vector<Canvas*> canvases;
    std::vector<Stacked> stacked;
    // Component classes met so far, and whether they show something or handle the pointer.
    std::vector<std::pair<const std::type_info*, bool>> pointerClasses;
};
GameObject* RaycastUI(const World& world, Vec2 canvasPoint, Vec2 canvasSize,
                      UIRaycastScratch& scratch);

}  // namespace engine
