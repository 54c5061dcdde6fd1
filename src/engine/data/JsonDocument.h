#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
//
// Parsing stays linear in the size of the text: each value keeps only the offset of its first
// character, a table of line starts turns an offset into a line and column, and a pointer is
// followed through the parsed values only when a position is asked for.
class JsonDocument {
  public:
    // Arrays and objects nest at most this deep; deeper text is refused as malformed.
    static constexpr size_t kMaxNesting = 256;

    // Positions are kept by the address of each parsed value: a document moves, it is not copied.
    JsonDocument(JsonDocument&&) = default;
    JsonDocument& operator=(JsonDocument&&) = default;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Parses text. On malformed JSON returns nothing and sets error to "file:line:col: ...".
    static std::optional<JsonDocument> Parse(std::string_view text, std::string fileName,
                                             std::string& error);
    // Parses a file: a regular file of at most kMaxContentFileBytes; anything else is refused
    // with "displayName: why".
    static std::optional<JsonDocument> ParseFile(const std::string& path, std::string displayName,
                                                 std::string& error);

    const Json& root() const { return root_; }
    const std::string& fileName() const { return fileName_; }
    // Position of the value at a JSON pointer; the nearest enclosing value's when unknown.
    SourcePosition PositionOf(const std::string& pointer) const;
    // "file:line:col"
    std::string Where(const std::string& pointer) const;

  private:
    JsonDocument() = default;
    SourcePosition PositionAt(size_t offset) const;
    size_t OffsetOf(const Json& value) const;

    Json root_;
    std::string fileName_;
    size_t rootOffset_ = 0;
    // Start offsets of every value but the root, by the value's address (stable once parsed:
    // object members and array elements live in their container's own storage).
    std::unordered_map<const Json*, size_t> offsets_;
    std::vector<size_t> lineStarts_;
    friend class PositionRecorder;
};

}  // namespace engine
