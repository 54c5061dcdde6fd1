#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace game {

// Where the pointer is, in the world: its screen position taken through the main camera. The app
// supplies both halves (input and rendering); a world without this service has no pointer.
class ScreenPointer : public engine::WorldSystem {
  public:
    using ScreenPosition = std::function<engine::Vec2()>;
    using ScreenToWorld = std::function<engine::Vec3(engine::Vec2 screen)>;

    ScreenPointer(ScreenPosition pointer, ScreenToWorld camera)
        : pointer_(std::move(pointer)), camera_(std::move(camera)) {}

    // Nothing when either half is missing.
    std::optional<engine::Vec3> WorldPosition() const {
        if (!pointer_ || !camera_) {
            return std::nullopt;
        }
        return camera_(pointer_());
    }

  private:
    ScreenPosition pointer_;
    ScreenToWorld camera_;
};

}  // namespace game
