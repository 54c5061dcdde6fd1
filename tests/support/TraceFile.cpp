/*
 * Picks trace events by their "ev" field, from a file or a list in memory, and recognises ad log
 * lines by how they start.
 */
#include "support/TraceFile.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace testing_support {

std::vector<nlohmann::json> ReadTrace(const std::string& path, const std::string& ev) {
    std::vector<nlohmann::json> events;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            continue;
        }
        // With exceptions off, a line that is not valid JSON comes back discarded and is skipped
        // below.
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded() && (ev.empty() || event.value("ev", "") == ev)) {
            events.push_back(std::move(event));
        }
    }
    return events;
}

std::vector<nlohmann::json> EventsNamed(const std::vector<nlohmann::json>& events,
                                        const std::string& ev) {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& e : events) {
        // An event without the field never matches, even for an empty ev, which ReadTrace takes as
        // no filter.
        if (const auto name = e.find("ev"); name != e.end() && *name == ev) {
            found.push_back(e);
        }
    }
    return found;
}

bool IsAdsLogLine(const std::string& line) {
    for (const char* start :
         {"data : ", "data error :", "adscalled", "againrun", "Requesting Rewarded ad.",
          "Interstitial ad ", "Rewarded ad ", "Banner ad "}) {
        // Case and trailing spaces count: "Banner ads" does not match "Banner ad ".
        if (line.starts_with(start)) {
            return true;
        }
    }
    return false;
}

}  // namespace testing_support
