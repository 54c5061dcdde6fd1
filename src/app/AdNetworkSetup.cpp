/*
 * Builds the built-in ad network's settings in layers and hands the finished set to a world. Each
 * layer is applied to the same settings object, so the environment variable and then the command
 * line change what the file gave, and the first layer that fails ends the load.
 */
#include "app/AdNetworkSetup.h"

#include <cstdlib>
#include <memory>

#include "engine/ads/AdSystem.h"
#include "engine/ads/BuiltInAdNetwork.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"

namespace app {

std::optional<engine::BuiltInAdSettings> AdNetworkSettings(const engine::Assets& assets,
                                                           const std::string& commandLine,
                                                           std::string& error) {
    // An empty result has two meanings that callers tell apart by this string, so text left from
    // an earlier call must not survive.
    error.clear();
    if (!assets.Exists(kAdNetworkSettings)) {
        return std::nullopt;
    }
    auto settings = engine::LoadBuiltInAdSettings(assets, kAdNetworkSettings, error);
    if (!settings) {
        return std::nullopt;
    }
    if (const char* variable = std::getenv(kAdSettingsVariable); variable != nullptr) {
        if (!engine::ApplyAdOverrides(*settings, variable, error)) {
            // The prefix names the source, since both override layers go through the same parser.
            error = std::string(kAdSettingsVariable) + ": " + error;
            return std::nullopt;
        }
    }
    if (!engine::ApplyAdOverrides(*settings, commandLine, error)) {
        error = "--ads: " + error;
        return std::nullopt;
    }
    return settings;
}

void InstallAdNetwork(engine::World& world, engine::BuiltInAdSettings settings) {
    engine::AdSystem::Install(
        world, std::make_unique<engine::BuiltInAdNetwork>(world, std::move(settings)));
}

}  // namespace app
