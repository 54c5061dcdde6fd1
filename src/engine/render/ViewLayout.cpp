/*
 * Fits the game's view to a screen and converts points between screen, canvas and world. Computing
 * the layout picks a centred viewport within the allowed proportions, then the canvas scale that
 * follows from it. The conversions measure from that viewport's centre and flip y, and each
 * direction undoes the other up to rounding.
 */
#include "engine/render/ViewLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

ViewLayout ComputeViewLayout(PixelSize screen, const ViewSettings& settings) {
    ViewLayout layout;
    layout.screen = screen;
    // A screen without size counts as one pixel, which keeps the divisions below defined;
    // layout.screen still holds the size as given.
    const int w = std::max(screen.width, 1);
    const int h = std::max(screen.height, 1);
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    PixelRect view{0, 0, w, h};
    if (aspect > settings.maxAspect) {
        // The full height is kept: 3440 by 1080 with the default settings gives a view 2520 wide,
        // starting at x = 460.
        view.width = std::clamp(static_cast<int>(std::lround(h * settings.maxAspect)), 1, w);
        view.x = (w - view.width) / 2;
    } else if (aspect < settings.minAspect) {
        // The full width is kept: 1280 by 1024 gives a view 720 high, starting at y = 152.
        view.height = std::clamp(static_cast<int>(std::lround(w / settings.minAspect)), 1, h);
        view.y = (h - view.height) / 2;
    }
    layout.viewport = view;
    const float vw = static_cast<float>(view.width);
    const float vh = static_cast<float>(view.height);
    // The smaller ratio lets the design size fit on both axes, and the other axis gains units: a
    // 2520 by 1080 view has scale 1.5 and a canvas of 1680 by 720.
    layout.canvasScale = std::min(vw / settings.designSize.x, vh / settings.designSize.y);
    layout.canvasSize = {vw / layout.canvasScale, vh / layout.canvasScale};
    return layout;
}

Vec2 ViewLayout::viewportCentre() const {
    return {static_cast<float>(viewport.x) + static_cast<float>(viewport.width) * 0.5f,
            static_cast<float>(viewport.y) + static_cast<float>(viewport.height) * 0.5f};
}

Vec2 ViewLayout::ScreenToCanvas(Vec2 screenPoint) const {
    const Vec2 c = viewportCentre();
    return {(screenPoint.x - c.x) / canvasScale, (c.y - screenPoint.y) / canvasScale};
}

Vec2 ViewLayout::CanvasToScreen(Vec2 canvasPoint) const {
    const Vec2 c = viewportCentre();
    return {c.x + canvasPoint.x * canvasScale, c.y - canvasPoint.y * canvasScale};
}

bool ViewLayout::InViewport(Vec2 p) const {
    // The far edges are excluded, so the first pixel of a black bar is already outside.
    return p.x >= static_cast<float>(viewport.x) &&
           p.x < static_cast<float>(viewport.x + viewport.width) &&
           p.y >= static_cast<float>(viewport.y) &&
           p.y < static_cast<float>(viewport.y + viewport.height);
}

float CameraView::PixelsPerUnit(const ViewLayout& layout) const {
    // A size of zero or less counts as 1. Only the height sets the scale (1080 pixels at size 5
    // give 108 per unit), so a wider view shows more of the world.
    const float size = orthographicSize > 0.0f ? orthographicSize : 1.0f;
    return static_cast<float>(layout.viewport.height) / (2.0f * size);
}

Vec2 CameraView::WorldToScreen(Vec2 worldPoint, const ViewLayout& layout) const {
    const float ppu = PixelsPerUnit(layout);
    const Vec2 c = layout.viewportCentre();
    return {c.x + (worldPoint.x - position.x) * ppu, c.y - (worldPoint.y - position.y) * ppu};
}

Vec2 CameraView::ScreenToWorld(Vec2 screenPoint, const ViewLayout& layout) const {
    const float ppu = PixelsPerUnit(layout);
    const Vec2 c = layout.viewportCentre();
    return {position.x + (screenPoint.x - c.x) / ppu, position.y + (c.y - screenPoint.y) / ppu};
}

}  // namespace engine
