#pragma once

#include <memory>

#include "engine/ads/AdPlatform.h"
#include "engine/core/WorldSystem.h"

namespace engine {

// The world's advertising network, ticked at the start of every frame (after input).
class AdSystem : public WorldSystem {
  public:
    explicit AdSystem(std::unique_ptr<AdPlatform> platform) : platform_(std::move(platform)) {}
    // Adds the system with the network to the world; replaces the network of one already there.
    static AdSystem& Install(World& world, std::unique_ptr<AdPlatform> platform);

    AdPlatform& platform() const { return *platform_; }
    void BeginFrame(World& world) override { platform_->Tick(world); }

  private:
    std::unique_ptr<AdPlatform> platform_;
};

}  // namespace engine
