#pragma once

#include "engine/core/Math.h"
#include "engine/render/ViewLayout.h"

namespace engine {

class GameObject;
class World;

// The screen, canvas and world spaces of a world as they are at one moment: the screen's layout
// and the main camera's view (a camera at the origin when there is none).
struct PointerSpace {
    ViewLayout layout;
    CameraView camera;

    // Reads the world's screen and main camera without adding anything to the world.
    static PointerSpace Of(const World& world);

    Vec2 ScreenToCanvas(Vec2 screen) const { return layout.ScreenToCanvas(screen); }
    Vec2 CanvasToScreen(Vec2 canvas) const { return layout.CanvasToScreen(canvas); }
    Vec3 ScreenToWorld(Vec2 screen) const { return camera.ScreenToWorld(screen, layout); }
    Vec2 WorldToScreen(Vec3 world) const { return camera.WorldToScreen(world.xy(), layout); }
};

// Where an object is on the screen, for pointing at it: the centre of its rectangle for a UI
// element (an object under a Canvas), else the centre of its first enabled collider, else its
// position.
Vec2 ScreenCentreOf(const GameObject& object, const PointerSpace& space);

}  // namespace engine
