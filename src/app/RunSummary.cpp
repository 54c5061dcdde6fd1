/*
 * Adds up a battle's trace events one at a time in Observe, which ignores kinds it does not know,
 * and lets Format turn the totals so far into printable text.
 */
#include "app/RunSummary.h"

#include <cstdio>

#include "game/services/BattleStars.h"

namespace app {

void RunSummary::Observe(const nlohmann::json& event) {
    const std::string ev = event.value("ev", "");
    if (ev == "sun_collected") {
        sunCollected += event.value("value", 0);
    } else if (ev == "plant_placed") {
        ++plantsPlaced;
        sunSpent += event.value("price", 0);
    } else if (ev == "death_counted") {
        ++monstersKilled;
    } else if (ev == "stars") {
        stars.push_back(
            {event.value("level", 0) + 1, event.value("stars", 0), event.value("best", 0)});
    } else if (ev == "victory" || ev == "defeat") {
        // Without a level in the event, the default level - 1 gains the 1 back, so a level set
        // beforehand stays: 5 gives 4, then 5 again.
        result = ev;
        // The level played: position + 1, as the player sees it.
        level = event.value("level", level - 1) + 1;
        battleSeconds = event.value("t", 0.0);
    }
}

std::string RunSummary::Format() const {
    std::string starLine = "  stars:";
    for (const Stars& won : stars) {
        starLine += " level " + std::to_string(won.level) + " " + std::to_string(won.earned) +
                    " of " + std::to_string(game::kMostStars) + " (best " +
                    std::to_string(won.best) + ")";
        // Compares addresses, not values, so two equal entries still get a comma between them.
        if (&won != &stars.back()) {
            starLine += ",";
        }
    }
    if (stars.empty()) {
        starLine += " none (no battle won)";
    }
    // snprintf cuts its text at 511 characters; the star line grows with each win, so it is joined
    // outside this buffer.
    char text[512];
    std::snprintf(text, sizeof text,
                  "Level %d: %s after %.1f s of battle\n"
                  "  sun collected %d, sun spent %d, plants placed %d, monsters killed %d\n"
                  "  screenshot: %s\n",
                  level, result.c_str(), battleSeconds, sunCollected, sunSpent, plantsPlaced,
                  monstersKilled, screenshot.empty() ? "(none)" : screenshot.c_str());
    return text + starLine + "\n";
}

}  // namespace app
