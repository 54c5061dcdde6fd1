/*
 * Turns the fetched ad-unit text into an AdUnits value and works out the address it is fetched
 * from. Malformed input is reported through the return value and the error text, not by a parse
 * exception.
 */
#include "game/ads/AdUnits.h"

#include <filesystem>

#include <nlohmann/json.hpp>

namespace game {

namespace {

// Checks the type before reading, so a number or null under the name gives an empty text instead
// of a conversion exception.
std::string TextMember(const nlohmann::json& document, const char* name) {
    auto it = document.find(name);
    return it != document.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<AdUnits> ParseAdUnits(std::string_view body, std::string& error) {
    const nlohmann::json document =
        nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        error = "the ad-unit document is not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "the ad-unit document is not a JSON object";
        return std::nullopt;
    }
    AdUnits units;
    units.version = TextMember(document, "version");
    units.app_id = TextMember(document, "app_id");
    units.banner_id = TextMember(document, "banner_id");
    units.interstitial_id = TextMember(document, "interstitial_id");
    units.reward_id = TextMember(document, "reward_id");
    return units;
}

std::string ResolveAdUnitsAddress(std::string_view address, std::string_view contentRoot) {
    constexpr std::string_view kFile = "file:";
    if (!address.starts_with(kFile) || address.starts_with("file://")) {
        return std::string(address);
    }
    const std::filesystem::path path =
        std::filesystem::absolute(std::filesystem::path(contentRoot) / address.substr(kFile.size()))
            .lexically_normal();
    return "file://" + path.string();
}

}  // namespace game
