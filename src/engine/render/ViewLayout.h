#pragma once

#include "engine/core/Math.h"

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(PixelSize, PixelSize) = default;
};

// A rectangle in screen pixels: origin at the top-left corner of the screen, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(PixelRect, PixelRect) = default;
};

// How the game's view fits screens of any shape. Screens from minAspect to maxAspect (width
// over height) are filled; wider ones get black bars left and right (pillarbox), narrower ones
// above and below (letterbox).
struct ViewSettings {
    Vec2 designSize{1280.0f, 720.0f};  // the UI canvas is laid out for this size
    float minAspect = 16.0f / 9.0f;
    float maxAspect = 21.0f / 9.0f;
};

// Where the game draws on a screen of a given size, and the scale of the UI canvas there.
// Canvas points are in canvas units with the origin at the centre of the view, y up.
struct ViewLayout {
    PixelSize screen;
    PixelRect viewport;        // the part of the screen the game draws in
    float canvasScale = 1.0f;  // pixels per canvas unit
    Vec2 canvasSize;           // the view in canvas units: the design size widened or heightened
                               // to the view's shape, never smaller than the design size

    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 viewportCentre() const;
    bool InViewport(Vec2 screenPoint) const;
};

ViewLayout ComputeViewLayout(PixelSize screen, const ViewSettings& settings = {});

// An orthographic view of the world: centred on position, orthographicSize world units from the
// centre to the top of the viewport. World y is up; screen y is down.
struct CameraView {
    Vec2 position;
    float orthographicSize = 5.0f;

    float PixelsPerUnit(const ViewLayout& layout) const;
    Vec2 WorldToScreen(Vec2 worldPoint, const ViewLayout& layout) const;
    Vec2 ScreenToWorld(Vec2 screenPoint, const ViewLayout& layout) const;
};

}  // namespace engine
