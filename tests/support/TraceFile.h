#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// The events of a JSON-lines trace file, optionally only those named ev.
std::vector<nlohmann::json> ReadTrace(const std::string& path, const std::string& ev = "");

// A line the ads controller writes about the ad network (it logs every ad event).
bool IsAdsLogLine(const std::string& line);

}  // namespace testing_support
