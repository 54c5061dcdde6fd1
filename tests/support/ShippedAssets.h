#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

// The text of a file the game ships (path under assets/). A file that cannot be read is a
// failure of the calling test, never an empty text passed on silently.
std::string ReadShippedAsset(const std::string& path);
// A shipped JSON file, parsed (null after the failure of a file that cannot be read).
nlohmann::json ReadShippedJson(const std::string& path);

}  // namespace testing_support
