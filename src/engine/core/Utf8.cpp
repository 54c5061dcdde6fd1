#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed character at text[at], or the length of the ill-formed part to
// replace there (as a negative number).
int CharacterAt(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    int length = 0;
    uint8_t low = 0x80;  // the range of the second byte; the later ones are 80-BF
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        const size_t i = at + static_cast<size_t>(k);
        if (i >= text.size()) {
            return -k;
        }
        const uint8_t lo = k == 1 ? low : 0x80;
        const uint8_t hi = k == 1 ? high : 0xBF;
        if (byte(i) < lo || byte(i) > hi) {
            return -k;
        }
    }
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const int length = CharacterAt(text, at);
        if (length < 0) {
            return false;
        }
        at += static_cast<size_t>(length);
    }
    return true;
}

std::string MakeValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const int length = CharacterAt(text, at);
        if (length > 0) {
            valid.append(text.substr(at, static_cast<size_t>(length)));
            at += static_cast<size_t>(length);
        } else {
            valid.append(kReplacement);
            at += static_cast<size_t>(-length);
        }
    }
    return valid;
}

}  // namespace engine
