/*
 * Gives a world one ad system: a repeated Install swaps the network inside the existing system, so
 * references to that system stay valid.
 */
#include "engine/ads/AdSystem.h"

#include "engine/core/World.h"

namespace engine {

AdSystem& AdSystem::Install(World& world, std::unique_ptr<AdPlatform> platform) {
    if (AdSystem* existing = world.GetSystem<AdSystem>()) {
        existing->platform_ = std::move(platform);
        return *existing;
    }
    return world.AddSystem(std::make_unique<AdSystem>(std::move(platform)));
}

}  // namespace engine
