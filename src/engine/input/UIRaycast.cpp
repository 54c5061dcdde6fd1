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

// A walk from the roots stops at the first object with a canvas, enabled or not: the canvases
// it takes are the first of their object and have no canvas above them.
bool OutermostCanvas(const Canvas& canvas) {
    const GameObject& object = canvas.gameObject();
    if (object.GetComponent<Canvas>() != &canvas) {
        return false;
    }
    for (const Transform* up = object.transform().parent(); up != nullptr; up = up->parent()) {
        if (up->gameObject().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

// The outermost enabled canvases, in hierarchy order, as the renderer finds them.
void CollectRaycastCanvases(const World& world, UIRaycastScratch& scratch) {
    world.FindObjectsOfType(scratch.canvases);
    scratch.stacked.clear();
    for (Canvas* canvas : scratch.canvases) {
        if (canvas->enabled() && OutermostCanvas(*canvas)) {
            scratch.stacked.push_back({canvas->sortingOrder, &canvas->gameObject()});
        }
    }
}

// ShowsOrHandlesPointer by the component's class, told once for each class (the casts that
// fail walk the whole class hierarchy).
bool ShowsOrHandlesPointerByClass(const Component& c, UIRaycastScratch& scratch) {
    const std::type_info* type = &typeid(c);
    for (const auto& [known, shows] : scratch.pointerClasses) {
        if (known == type) {
            return shows;
        }
    }
    const bool shows = ShowsOrHandlesPointer(c);
    scratch.pointerClasses.emplace_back(type, shows);
    return shows;
}

// The rule of IsRaycastTarget for an element already known to be active.
template <class Shows>
bool TakesPointer(const GameObject& element, Shows&& shows) {
    if (element.GetComponent<UIRect>() == nullptr) {
        return false;
    }
    if (const auto* filter = element.GetComponent<UIRaycast>();
        filter != nullptr && filter->enabled()) {
        return filter->raycastTarget;
    }
    const auto& components = element.components();
    return std::any_of(components.begin(), components.end(),
                       [&](const auto& c) { return c->enabled() && shows(*c); });
}

// Visits in drawing order, so the last hit is the topmost.
void RaycastElement(GameObject& object, const UIGeometry& geometry, Vec2 point, Vec2 canvasSize,
                    UIRaycastScratch& scratch, GameObject*& hit) {
    // A panel its animator has hidden (faded out or made invisible) takes no pointer, nor does
    // anything on it.
    if (const auto* animator = object.GetComponent<Animator>();
        animator != nullptr && animator->enabled() &&
        (!animator->visible() || animator->alpha() <= 0.01f)) {
        return;
    }
    if (geometry.Contains(point) &&  // the cheaper test first
        TakesPointer(
            object, [&](const Component& c) { return ShowsOrHandlesPointerByClass(c, scratch); })) {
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
        RaycastElement(*child, childGeometry, point, canvasSize, scratch, hit);
    }
}

}  // namespace

bool IsRaycastTarget(const GameObject& element) {
    return element.activeInHierarchy() &&
           TakesPointer(element, [](const Component& c) { return ShowsOrHandlesPointer(c); });
}

GameObject* RaycastUI(const World& world, Vec2 canvasPoint, Vec2 canvasSize) {
    UIRaycastScratch scratch;
    return RaycastUI(world, canvasPoint, canvasSize, scratch);
}

GameObject* RaycastUI(const World& world, Vec2 canvasPoint, Vec2 canvasSize,
                      UIRaycastScratch& scratch) {
    CollectRaycastCanvases(world, scratch);
    // By sorting order, hierarchy order kept among equals: an insertion sort, as stable as
    // std::stable_sort without its buffer (a scene has a handful of canvases).
    auto& stacked = scratch.stacked;
    for (size_t i = 1; i < stacked.size(); ++i) {
        const UIRaycastScratch::Stacked moving = stacked[i];
        size_t j = i;
        for (; j > 0 && moving.order < stacked[j - 1].order; --j) {
            stacked[j] = stacked[j - 1];
        }
        stacked[j] = moving;
    }
    GameObject* hit = nullptr;
    for (const UIRaycastScratch::Stacked& canvas : stacked) {
        RaycastElement(*canvas.root, CanvasGeometry(canvasSize), canvasPoint, canvasSize, scratch,
                       hit);
    }
    return hit;
}

}  // namespace engine
