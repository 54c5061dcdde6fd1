#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/render/ViewLayout.h"

namespace engine {

class World;

// The screen a world is shown on: its size in pixels and where the view and the UI canvas sit
// on it. The renderer keeps the size current every frame; cameras, the UI layout and pointer
// input read it from here.
class Screen : public WorldSystem {
  public:
    // The world's screen, added (1280×720) when it has none yet.
    static Screen& Of(World& world);

    PixelSize size() const { return layout_.screen; }
    void SetSize(PixelSize size);
    const ViewSettings& settings() const { return settings_; }
    void SetSettings(const ViewSettings& settings);
    const ViewLayout& layout() const { return layout_; }

  private:
    ViewSettings settings_;
    ViewLayout layout_ = ComputeViewLayout({1280, 720}, settings_);
};

}  // namespace engine
