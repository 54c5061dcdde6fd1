#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ViewLayout.h"

namespace engine {

class World;

// An orthographic camera looking at the world from its object's position (its rotation is not
// used). The main camera is the one on the object tagged "MainCamera", else the first one.
class Camera : public Component {
  public:
    float orthographicSize = 5.0f;  // world units from the centre of the view to its top
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    static Camera* main(const World& world);

    CameraView view() const;
    // Screen points are pixels from the top-left corner of the screen, y down; world points
    // have y up. Both use the world's current screen. The z of the result is 0.
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
};

}  // namespace engine
