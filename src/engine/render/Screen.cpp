/*
 * Keeps one Screen per world, created on first request, and recomputes its layout when the size or
 * the settings change.
 */
#include "engine/render/Screen.h"

#include <memory>

#include "engine/core/World.h"

namespace engine {

Screen& Screen::Of(World& world) {
    if (Screen* screen = world.GetSystem<Screen>()) {
        return *screen;
    }
    return world.AddSystem(std::make_unique<Screen>());
}

void Screen::SetSize(PixelSize size) {
    // Called every frame, so an unchanged size skips the computation.
    if (size != layout_.screen) {
        layout_ = ComputeViewLayout(size, settings_);
    }
}

void Screen::SetSettings(const ViewSettings& settings) {
    settings_ = settings;
    layout_ = ComputeViewLayout(layout_.screen, settings_);
}

}  // namespace engine
