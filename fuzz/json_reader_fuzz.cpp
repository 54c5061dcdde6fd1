// The JSON reader with positions: any bytes either parse, with a position for every value, or
// give one error that names the file, line and column.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/JsonDocument.h"

namespace {

constexpr std::size_t kMaxWalkedValues = 20000;

// Stops the run with the broken promise named, for the finding's report.
void Require(bool condition, const char* promise) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}

// Asks for the position of every value (up to a bound), walking without recursion.
void WalkPositions(const engine::JsonDocument& document) {
    std::vector<std::pair<const engine::Json*, std::string>> pending{{&document.root(), ""}};
    std::size_t walked = 0;
    while (!pending.empty() && walked++ < kMaxWalkedValues) {
        auto [value, pointer] = std::move(pending.back());
        pending.pop_back();
        const engine::SourcePosition at = document.PositionOf(pointer);
        Require(at.line >= 1 && at.column >= 1, "every value has a line and a column");
        Require(document.Where(pointer).rfind("fuzz.json:", 0) == 0, "a place names the file");
        if (value->is_object()) {
            for (auto it = value->begin(); it != value->end(); ++it) {
                pending.emplace_back(&it.value(),
                                     pointer + "/" + engine::EscapePointerToken(it.key()));
            }
        } else if (value->is_array()) {
            for (std::size_t i = 0; i < value->size(); ++i) {
                pending.emplace_back(&(*value)[i], pointer + "/" + std::to_string(i));
            }
        }
    }
    // A pointer to nothing reads as the nearest enclosing value's place.
    Require(document.PositionOf("/no such/0/value").line >= 1,
            "an unknown pointer reads as its enclosing value's place");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = engine::JsonDocument::Parse(text, "fuzz.json", error);
    if (!document) {
        Require(error.rfind("fuzz.json:", 0) == 0, "an error names the file");
        return 0;
    }
    WalkPositions(*document);
    return 0;
}
