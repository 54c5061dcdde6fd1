/*
 * Works out where UI elements lie on the canvas and whether a point falls inside them. Resolving
 * an element climbs through its parents to a Canvas or the root, then composes one placement per
 * level on the way back down, so a child is placed in a finished parent geometry. Nothing is kept
 * between calls, so a moved parent shows in the next query. The public queries take the canvas
 * size from the screen of the element's world.
 */
#include "engine/render/UILayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/render/UIRect.h"

namespace engine {

namespace {

Affine2 InverseOfUIMap(const Affine2& m) {
    const float det = m.a * m.d - m.b * m.c;
    if (det == 0.0f) {
        return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    }
    const float inv = 1.0f / det;
    const float a = m.d * inv;
    const float b = -m.b * inv;
    const float c = -m.c * inv;
    const float d = m.a * inv;
    // The inverse translation is the old one carried through the inverted linear part and negated,
    // so that (tx, ty) maps back to the local origin.
    return {a, b, c, d, -(a * m.tx + c * m.ty), -(b * m.tx + d * m.ty)};
}

Vec2 UICanvasSizeOf(const GameObject& element) {
    if (World* world = element.world()) {
        return Screen::Of(*world).layout().canvasSize;
    }
    // An element outside a world has no screen to ask, so the default design size, 1280 by 720,
    // stands in.
    return ViewSettings{}.designSize;
}

}  // namespace

CanvasRect UIGeometry::canvasRect() const {
    const Vec2 lo = localMin();
    const Vec2 hi = localMax();
    // Under rotation any corner can be the outermost, so all four are mapped: a 100 by 100 square
    // turned by 45 degrees has bounds about 141 wide.
    const Vec2 corners[4] = {toCanvas.Apply(lo), toCanvas.Apply({hi.x, lo.y}), toCanvas.Apply(hi),
                             toCanvas.Apply({lo.x, hi.y})};
    CanvasRect rect{corners[0], corners[0]};
    for (const Vec2& p : corners) {
        rect.min = {std::min(rect.min.x, p.x), std::min(rect.min.y, p.y)};
        rect.max = {std::max(rect.max.x, p.x), std::max(rect.max.y, p.y)};
    }
    return rect;
}

bool UIGeometry::Contains(Vec2 canvasPoint) const {
    // Testing in local space follows the rotated rectangle itself, where the bounds from
    // canvasRect would also accept their empty corners. Points on the edges count as inside.
    const Vec2 local = InverseOfUIMap(toCanvas).Apply(canvasPoint);
    const Vec2 lo = localMin();
    const Vec2 hi = localMax();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

UIGeometry CanvasGeometry(Vec2 canvasSize) {
    return UIGeometry{Affine2{}, canvasSize, {0.5f, 0.5f}};
}

UIGeometry ChildGeometry(const UIGeometry& parent, const GameObject& child) {
    const Transform& t = child.transform();
    Vec2 anchor{0.5f, 0.5f};
    UIGeometry geometry;
    geometry.size = {0.0f, 0.0f};
    if (const auto* rect = child.GetComponent<UIRect>()) {
        anchor = rect->anchor;
        geometry.pivot = rect->pivot;
        geometry.size = rect->size;
        const bool stretchX =
            rect->stretch == UIStretch::Horizontal || rect->stretch == UIStretch::Both;
        const bool stretchY =
            rect->stretch == UIStretch::Vertical || rect->stretch == UIStretch::Both;
        // Size is added to the parent's, so -40 in a parent 800 wide gives 760. Setting the anchor
        // to the pivot lines the two rectangles up at that fraction: pivot 0.5 leaves 20 free on
        // each side, pivot 0 keeps the left edges together.
        if (stretchX) {
            geometry.size.x += parent.size.x;
            anchor.x = geometry.pivot.x;
        }
        if (stretchY) {
            geometry.size.y += parent.size.y;
            anchor.y = geometry.pivot.y;
        }
    }
    // The anchor point, in the parent's local space (whose origin is the parent's pivot).
    const Vec2 anchorPoint{(anchor.x - parent.pivot.x) * parent.size.x,
                           (anchor.y - parent.pivot.y) * parent.size.y};
    const Vec3 local = t.localPosition();
    const Vec3 scale = t.localScale();
    const Affine2 place =
        Affine2::FromTRS(anchorPoint + local.xy(), t.localRotation(), {scale.x, scale.y});
    // Scale goes into the map and not into size. Children take anchor fractions of the unscaled
    // size, so the scale reaches them once, through this product.
    geometry.toCanvas = parent.toCanvas * place;
    return geometry;
}

UIGeometry ResolveUIGeometry(const GameObject& element, Vec2 canvasSize) {
    // A Canvas fills the whole canvas whatever its own transform or parents say, which also ends
    // the climb.
    if (element.GetComponent<Canvas>() != nullptr) {
        return CanvasGeometry(canvasSize);
    }
    // A root without a canvas is placed in the whole canvas too.
    const Transform* parent = element.transform().parent();
    const UIGeometry parentGeometry = parent != nullptr
                                          ? ResolveUIGeometry(parent->gameObject(), canvasSize)
                                          : CanvasGeometry(canvasSize);
    return ChildGeometry(parentGeometry, element);
}

CanvasRect UICanvasRect(const GameObject& element) {
    return ResolveUIGeometry(element, UICanvasSizeOf(element)).canvasRect();
}

bool UIHitTest(const GameObject& element, Vec2 canvasPoint) {
    return ResolveUIGeometry(element, UICanvasSizeOf(element)).Contains(canvasPoint);
}

bool UIHitTestScreen(const GameObject& element, Vec2 screenPoint) {
    if (World* world = element.world()) {
        // One layout gives both the canvas size and the point's conversion, so the two agree.
        const ViewLayout& layout = Screen::Of(*world).layout();
        return ResolveUIGeometry(element, layout.canvasSize)
            .Contains(layout.ScreenToCanvas(screenPoint));
    }
    return false;
}

}  // namespace engine
