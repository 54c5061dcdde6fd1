#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// The events of a JSON-lines trace file, optionally only those named ev.
std::vector<nlohmann::json> ReadTrace(const std::string& path, const std::string& ev = "");

// The events of a list (the events a test's trace hook collected, say) named ev, in order.
std::vector<nlohmann::json> EventsNamed(const std::vector<nlohmann::json>& events,
                                        const std::string& ev);

// A line the ads controller writes about the ad network (it logs every ad event).
bool IsAdsLogLine(const std::string& line);

}  // namespace testing_support
