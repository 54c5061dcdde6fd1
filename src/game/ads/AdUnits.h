#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The ad-unit document: the ids of the application and of its three ad units, fetched from a
// server before the ad network starts. A member the document lacks (or that is not a text)
// reads as empty.
struct AdUnits {
    std::string version;
    std::string app_id;
    std::string banner_id;
    std::string interstitial_id;
    std::string reward_id;
};

// The document in body, or nothing (and error says why) when body is not a JSON object.
std::optional<AdUnits> ParseAdUnits(std::string_view body, std::string& error);

// The address to fetch: "file:" followed by a relative path names a file of the content folder
// (the document that ships with the game); any other address is used as it is.
std::string ResolveAdUnitsAddress(std::string_view address, std::string_view contentRoot);

}  // namespace game
