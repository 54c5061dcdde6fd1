// Text that reaches the trace from outside: the first byte's low three bits give the length of a
// field name, the name follows, the rest is the text. The event is emitted with the text as a
// field, in an array and as a log line; what the trace hands on must be valid UTF-8 everywhere
// (its JSON dump, which throws on anything else, must not throw), text that was valid must come
// through unchanged, and making text valid twice changes nothing more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/core/Utf8.h"

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t keyLength = std::min<size_t>(data[0] & 7u, bytes.size());
    const std::string key = "k" + std::string(bytes.substr(0, keyLength));
    const std::string text(bytes.substr(keyLength));

    const std::string valid = engine::MakeValidUtf8(text);
    Require(engine::IsValidUtf8(valid));
    Require(engine::MakeValidUtf8(valid) == valid);
    Require(engine::IsValidUtf8(text) == (valid == text));

    engine::Trace trace;
    int heard = 0;
    trace.SetListener([&](const nlohmann::json& event) {
        ++heard;
        const std::string line = event.dump();  // throws on text that is not UTF-8
        const nlohmann::json back = nlohmann::json::parse(line);
        Require(back == event);
        const std::string validKey = engine::MakeValidUtf8(key);
        Require(back.contains(validKey));
        Require(back[validKey] == valid);
        Require(back["list"][0] == valid);
    });
    trace.Emit("fuzz", nlohmann::json{{key, text}, {"list", {text}}});
    trace.Emit("log", nlohmann::json{{key, text}, {"list", nlohmann::json::array({text})}});
    Require(heard == 2);
    return 0;
}
