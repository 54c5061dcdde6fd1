#include "engine/input/UIRaycast.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/render/UILayout.h"
#include "engine/render/UIRect.h"

namespace engine {

namespace {

bool ShowsOrHandlesPointer(const Component& c) {
    return dynamic_cast<const Image*>(&c) != nullptr || dynamic_cast<const Text*>(&c) != nullptr ||
           dynamic_cast<const PointerDownHandler*>(&c) != nullptr ||
           dynamic_cast<const PointerUpHandler*>(&c) != nullptr ||
           dynamic_cast<const PointerClickHandler*>(&c) != nullptr ||
           dynamic_cast<const DragHandler*>(&c) != nullptr;
}

struct RaycastCanvas {
    int32_t order = 0;
    GameObject* root = nullptr;
};

// The outermost enabled canvases, in hierarchy order, as the renderer finds them.
void CollectRaycastCanvases(GameObject& object, std::vector<RaycastCanvas>& out) {
    if (!object.activeSelf()) {
        return;
    }
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        if (canvas->enabled()) {
            out.push_back({canvas->sortingOrder, &object});
        }
        return;
    }
    for (GameObject* child : object.transform().children()) {
        CollectRaycastCanvases(*child, out);
    }
}

// The rule of IsRaycastTarget for an element already known to be active.
bool TakesPointer(const GameObject& element) {
    if (element.GetComponent<UIRect>() == nullptr) {
        return false;
    }
    if (const auto* filter = element.GetComponent<UIRaycast>();
        filter != nullptr && filter->enabled()) {
        return filter->raycastTarget;
    }
    const auto& components = element.components();
    return std::any_of(components.begin(), components.end(),
                       [](const auto& c) { return c->enabled() && ShowsOrHandlesPointer(*c); });
}

// Visits in drawing order, so the last hit is the topmost.
void RaycastElement(GameObject& object, const UIGeometry& geometry, Vec2 point, Vec2 canvasSize,
                    GameObject*& hit) {
    // A panel its animator has hidden (faded out or made invisible) takes no pointer, nor does
    // anything on it.
    if (const auto* animator = object.GetComponent<Animator>();
        animator != nullptr && animator->enabled() &&
        (!animator->visible() || animator->alpha() <= 0.01f)) {
        return;
    }
    if (TakesPointer(object) && geometry.Contains(point)) {
        hit = &object;
    }
    for (GameObject* child : object.transform().children()) {
        if (!child->activeSelf()) {
            continue;
        }
        // A canvas inside a canvas spans the whole canvas again.
        const UIGeometry childGeometry = child->GetComponent<Canvas>() != nullptr
                                             ? CanvasGeometry(canvasSize)
                                             : ChildGeometry(geometry, *child);
        RaycastElement(*child, childGeometry, point, canvasSize, hit);
    }
}

}  // namespace

bool IsRaycastTarget(const GameObject& element) {
    return element.activeInHierarchy() && TakesPointer(element);
}

GameObject* RaycastUI(const World& world, Vec2 canvasPoint, Vec2 canvasSize) {
    std::vector<RaycastCanvas> canvases;
    for (GameObject* root : world.roots()) {
        CollectRaycastCanvases(*root, canvases);
    }
    std::stable_sort(
        canvases.begin(), canvases.end(),
        [](const RaycastCanvas& a, const RaycastCanvas& b) { return a.order < b.order; });
    GameObject* hit = nullptr;
    for (const RaycastCanvas& canvas : canvases) {
        RaycastElement(*canvas.root, CanvasGeometry(canvasSize), canvasPoint, canvasSize, hit);
    }
    return hit;
}

}  // namespace engine
