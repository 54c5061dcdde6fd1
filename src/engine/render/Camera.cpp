/*
 * Picks the camera a world is seen through and converts points between screen and world, building
 * a new CameraView for each conversion from the current position, so nothing cached can go stale.
 */
#include "engine/render/Camera.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main(const World& world) {
    if (GameObject* tagged = world.FindWithTag("MainCamera")) {
        if (auto* camera = tagged->GetComponent<Camera>();
            camera != nullptr && camera->isActiveAndEnabled()) {
            return camera;
        }
    }
    // Also reached when the tagged camera is inactive or disabled; callers must handle null,
    // returned when no enabled camera turns up.
    for (GameObject* root : world.roots()) {
        for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
            if (camera->enabled()) {
                return camera;
            }
        }
    }
    return nullptr;
}

CameraView Camera::view() const {
    return CameraView{transform().position().xy(), orthographicSize};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    return view().ScreenToWorld(screenPoint.xy(), Screen::Of(world()).layout());
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    return view().WorldToScreen(worldPoint.xy(), Screen::Of(world()).layout());
}

}  // namespace engine
