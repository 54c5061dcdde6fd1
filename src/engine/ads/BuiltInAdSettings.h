#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdPlatform.h"

namespace engine {

class Assets;

// An ad unit the built-in network serves.
struct AdUnit {
    std::string id;
    AdFormat format = AdFormat::Interstitial;
};

// How the built-in network behaves, and what it serves (templates under the content folder).
struct BuiltInAdSettings {
    std::vector<AdUnit> units;
    double fillRate = 1.0;        // the share of loads that find an ad, 0..1
    double latencySeconds = 0.5;  // how long a load takes, in unscaled game time
    bool failToShow = false;      // every show fails (to try the game's handling of it)
    double rewardSeconds = 5.0;   // the rewarded creative's countdown before its close button
    std::string currencyCode = "USD";
    int64_t paidValue = 0;                   // millionths, reported with every impression
    uint32_t seed = 1;                       // of the draws that decide a partial fill
    std::vector<std::string> interstitials;  // creatives, shown in turn
    std::vector<std::string> rewarded;
    std::vector<std::string> banners;
};

// Reads the settings from a JSON document under the content folder. On a bad document returns
// nothing and sets error to the file, the place and what is wrong.
std::optional<BuiltInAdSettings> LoadBuiltInAdSettings(const Assets& assets,
                                                       const std::string& path, std::string& error);

// Applies "key=value" pairs separated by commas over the settings: fill (0..1), latency (seconds),
// fail-show (0 or 1), reward (seconds). On a bad pair changes nothing and sets error.
bool ApplyAdOverrides(BuiltInAdSettings& settings, std::string_view overrides, std::string& error);

}  // namespace engine
