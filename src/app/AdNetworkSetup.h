#pragma once

#include <optional>
#include <string>

#include "engine/ads/BuiltInAdSettings.h"

namespace engine {
class Assets;
class World;
}  // namespace engine

namespace app {

// The content file with the built-in ad network's settings.
inline constexpr const char* kAdNetworkSettings = "ads/AdNetwork.json";
// Settings over those of the file, as "fill=0,latency=0.2,fail-show=1,reward=5".
inline constexpr const char* kAdSettingsVariable = "HEDGEROW_ADS";

// The settings of the content file, then those of the environment variable, then those of the
// command line (--ads). Nothing, and error set, when one of them is bad; nothing and no error
// when the content has no ad network (the game then shows no ads).
std::optional<engine::BuiltInAdSettings> AdNetworkSettings(const engine::Assets& assets,
                                                           const std::string& commandLine,
                                                           std::string& error);
// Gives the world its ad network.
void InstallAdNetwork(engine::World& world, engine::BuiltInAdSettings settings);

}  // namespace app
