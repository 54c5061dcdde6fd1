#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// What a played battle came to, counted from the game's trace events.
struct RunSummary {
    int level = 0;  // as the player sees it (1 is the first)
    std::string result = "unfinished";
    double battleSeconds = 0.0;
    int sunCollected = 0;
    int sunSpent = 0;
    int plantsPlaced = 0;
    int monstersKilled = 0;
    std::string screenshot;
    // The stars of each won battle, in the order they were won.
    struct Stars {
        int level = 0;  // as the player sees it
        int earned = 0;
        int best = 0;
    };
    std::vector<Stars> stars;

    void Observe(const nlohmann::json& event);
    std::string Format() const;
};

}  // namespace app
