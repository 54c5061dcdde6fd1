#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// A key or index as one token of a JSON pointer: '~' is written "~0" and '/' "~1".
std::string EscapePointerToken(std::string_view key);

struct SourcePosition {
    int line = 1;
    int column = 1;
};

// A parsed JSON file that remembers where each value starts, so content errors can name the
// file, line and column. Paths are JSON pointers ("/levels/3/listSwamp/0").
class JsonDocument {
  public:
    // Parses text. On malformed JSON returns nothing and sets error to "file:line:col: ...".
    static std::optional<JsonDocument> Parse(std::string_view text, std::string fileName,
                                             std::string& error);
    static std::optional<JsonDocument> ParseFile(const std::string& path, std::string displayName,
                                                 std::string& error);

    const Json& root() const { return root_; }
    const std::string& fileName() const { return fileName_; }
    // Position of the value at a JSON pointer; the nearest enclosing value's when unknown.
    SourcePosition PositionOf(const std::string& pointer) const;
    // "file:line:col"
    std::string Where(const std::string& pointer) const;

  private:
    Json root_;
    std::string fileName_;
    std::unordered_map<std::string, SourcePosition> positions_;
    friend class PositionRecorder;
};

}  // namespace engine
