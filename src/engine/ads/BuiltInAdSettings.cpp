/*
 * Reads the ad network's settings from a JSON file and lays short text overrides over them. In the
 * file, a failed check throws a message with the place of the bad value; LoadBuiltInAdSettings
 * catches it and returns an empty optional with that message. Missing keys fall back to defaults
 * or empty lists. Overrides are collected in a copy, which replaces the settings only if the whole
 * text was good.
 */
#include "engine/ads/BuiltInAdSettings.h"

#include <cmath>

#include "engine/core/Charconv.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonDocument.h"

namespace engine {

namespace {

// The match is exact and case-sensitive: "Banner" gives no format, and the caller reports it.
std::optional<AdFormat> FormatNamed(std::string_view name) {
    if (name == "banner") {
        return AdFormat::Banner;
    }
    if (name == "interstitial") {
        return AdFormat::Interstitial;
    }
    if (name == "rewarded") {
        return AdFormat::Rewarded;
    }
    return std::nullopt;
}

// Throws the message with the place of the value at pointer.
[[noreturn]] void Bad(const JsonDocument& doc, const std::string& pointer,
                      const std::string& what) {
    throw std::runtime_error(doc.Where(pointer) + ": " + what);
}

// Both limits are allowed: for 0 to 1, the value 1 passes and 1.5 throws. The fallback for a
// missing key is not checked.
double NumberIn(const JsonDocument& doc, const std::string& key, double fallback, double low,
                double high) {
    const Json& root = doc.root();
    if (!root.contains(key)) {
        return fallback;
    }
    const Json& value = root[key];
    // The type is tested first, so a text gets this message and not the JSON library's own.
    if (!value.is_number() || value.get<double>() < low || value.get<double>() > high) {
        Bad(doc, "/" + key,
            "\"" + key + "\" must be a number from " + std::to_string(low) + " to " +
                std::to_string(high));
    }
    return value.get<double>();
}

// The file's order is kept, since the network goes through the list in turn; a path listed twice
// is served twice per round. A missing key gives an empty list.
std::vector<std::string> PathsIn(const JsonDocument& doc, const std::string& key,
                                 const Assets& assets) {
    std::vector<std::string> paths;
    const Json& creatives = doc.root().value("creatives", Json::object());
    if (!creatives.contains(key)) {
        return paths;
    }
    const std::string pointer = "/creatives/" + key;
    if (!creatives[key].is_array()) {
        Bad(doc, pointer, "a list of templates is expected");
    }
    for (size_t i = 0; i < creatives[key].size(); ++i) {
        const Json& path = creatives[key][i];
        // Points at the single entry: the second banner is /creatives/banner/1.
        const std::string at = pointer + "/" + std::to_string(i);
        if (!path.is_string()) {
            Bad(doc, at, "a template path is expected");
        }
        // Checked now, so a mistyped path is reported with its place and not when an ad is about
        // to show.
        if (!assets.Exists(path.get<std::string>())) {
            Bad(doc, at, "no such template: " + path.get<std::string>());
        }
        paths.push_back(path.get<std::string>());
    }
    return paths;
}

}  // namespace

std::optional<BuiltInAdSettings> LoadBuiltInAdSettings(const Assets& assets,
                                                       const std::string& path,
                                                       std::string& error) {
    auto doc = JsonDocument::ParseFile(assets.FullPath(path), path, error);
    if (!doc) {
        return std::nullopt;
    }
    try {
        BuiltInAdSettings settings;
        const Json& root = doc->root();
        if (!root.is_object()) {
            Bad(*doc, "", "an object is expected");
        }
        settings.fillRate = NumberIn(*doc, "fillRate", settings.fillRate, 0.0, 1.0);
        settings.latencySeconds =
            NumberIn(*doc, "latencySeconds", settings.latencySeconds, 0.0, 60.0);
        settings.rewardSeconds = NumberIn(*doc, "rewardSeconds", settings.rewardSeconds, 0.0, 60.0);
        // The value passes through a double, which holds whole numbers up to 1e12 exactly; a
        // fraction is cut off, so 1500.7 becomes 1500. In millionths, the limit is one million
        // units of the currency.
        settings.paidValue = static_cast<int64_t>(NumberIn(*doc, "paidValue", 0.0, 0.0, 1e12));
        if (root.contains("failToShow")) {
            if (!root["failToShow"].is_boolean()) {
                Bad(*doc, "/failToShow", "true or false is expected");
            }
            settings.failToShow = root["failToShow"].get<bool>();
        }
        if (root.contains("currencyCode")) {
            if (!root["currencyCode"].is_string()) {
                Bad(*doc, "/currencyCode", "a text is expected");
            }
            settings.currencyCode = root["currencyCode"].get<std::string>();
        }
        const Json& units = root.value("units", Json::array());
        if (!units.is_array()) {
            Bad(*doc, "/units", "a list of ad units is expected");
        }
        for (size_t i = 0; i < units.size(); ++i) {
            const std::string at = "/units/" + std::to_string(i);
            const Json& unit = units[i];
            // is_object comes first because value() throws on anything else. A missing key yields
            // null, so it fails the same test as a key of the wrong type.
            if (!unit.is_object() || !unit.value("id", Json()).is_string() ||
                !unit.value("format", Json()).is_string()) {
                Bad(*doc, at, "an ad unit needs an \"id\" and a \"format\"");
            }
            const auto format = FormatNamed(unit["format"].get<std::string>());
            if (!format) {
                Bad(*doc, at + "/format", "the format is banner, interstitial or rewarded");
            }
            settings.units.push_back({unit["id"].get<std::string>(), *format});
        }
        settings.interstitials = PathsIn(*doc, "interstitial", assets);
        settings.rewarded = PathsIn(*doc, "rewarded", assets);
        settings.banners = PathsIn(*doc, "banner", assets);
        return settings;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Reads pairs such as "fill=0.5,latency=2" from left to right; for a repeated key the last one
// wins. On an error the settings stay untouched.
bool ApplyAdOverrides(BuiltInAdSettings& settings, std::string_view overrides, std::string& error) {
    BuiltInAdSettings changed = settings;
    while (!overrides.empty()) {
        const size_t comma = overrides.find(',');
        // Without a comma, find gives npos and substr takes all that is left.
        const std::string_view pair = overrides.substr(0, comma);
        overrides =
            comma == std::string_view::npos ? std::string_view{} : overrides.substr(comma + 1);
        // Doubled or trailing commas are ignored.
        if (pair.empty()) {
            continue;
        }
        const size_t equals = pair.find('=');
        const std::string_view key = pair.substr(0, equals);
        // A key without "=" gets an empty text, which is not a number and ends in the error below.
        const std::string_view text =
            equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1);
        double value = 0.0;
        const auto parsed = FromChars(text.data(), text.data() + text.size(), value);
        // The number must use up the whole text: "2s" stops at the s and is refused, as are
        // infinities and NaN.
        const bool number = !text.empty() && parsed.ec == std::errc() &&
                            parsed.ptr == text.data() + text.size() && std::isfinite(value);
        if (key == "fill" && number && value >= 0.0 && value <= 1.0) {
            changed.fillRate = value;
        } else if (key == "latency" && number && value >= 0.0 && value <= 60.0) {
            changed.latencySeconds = value;
        } else if (key == "reward" && number && value >= 0.0 && value <= 60.0) {
            changed.rewardSeconds = value;
        } else if (key == "fail-show" && number && (value == 0.0 || value == 1.0)) {
            changed.failToShow = value == 1.0;
        } else {
            error = "bad ad setting \"" + std::string(pair) +
                    "\" (fill=0..1, latency=SECONDS, reward=SECONDS, fail-show=0|1)";
            return false;
        }
    }
    // Reached only when each pair was accepted, so a bad last pair also discards the good ones
    // before it.
    settings = std::move(changed);
    return true;
}

}  // namespace engine
