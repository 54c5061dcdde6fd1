/*
 * Captures a world's screen layout and camera view by value, and uses such a capture to find the
 * point on the screen where an object can be pointed at.
 */
#include "engine/input/PointerSpace.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/render/UILayout.h"

namespace engine {

PointerSpace PointerSpace::Of(const World& world) {
    PointerSpace space;
    // Screen::Of would add a screen; a world without one is shown at the default size.
    if (const Screen* screen = world.GetSystem<Screen>()) {
        space.layout = screen->layout();
    } else {
        space.layout = Screen().layout();
    }
    // Without a main camera the default CameraView stays in place.
    if (const Camera* camera = Camera::main(world)) {
        space.camera = camera->view();
    }
    return space;
}

// The UI test comes first, so a collider on an object under a Canvas is not considered. Rectangles
// are in canvas units and collider bounds in world units, hence the different conversions.
Vec2 ScreenCentreOf(const GameObject& object, const PointerSpace& space) {
    if (object.GetComponentInParent<Canvas>() != nullptr) {
        const CanvasRect rect = ResolveUIGeometry(object, space.layout.canvasSize).canvasRect();
        return space.CanvasToScreen(rect.centre());
    }
    for (const Collider2D* collider : object.GetComponents<Collider2D>()) {
        // Disabled colliders are passed over; if no enabled one is left, the object's position is
        // used.
        if (collider->enabled()) {
            return space.WorldToScreen(collider->bounds().center());
        }
    }
    return space.WorldToScreen(object.transform().position());
}

}  // namespace engine
