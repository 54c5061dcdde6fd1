#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The text with every ill-formed part replaced by U+FFFD: each byte that cannot start a
// character, and each started character that breaks off, becomes one replacement character (the
// "maximal subpart" rule); well-formed text comes back unchanged.
std::string MakeValidUtf8(std::string_view text);

}  // namespace engine
