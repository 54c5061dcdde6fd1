#include "engine/net/FileAddress.h"

#include <cstring>

#include "engine/platform/FileRead.h"

namespace engine {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool IsFileAddress(std::string_view url) {
    return StartsWithNoCase(url, "file://");
}

// The scheme is cut off unchecked, so call this only on a url that passes IsFileAddress; substr
// throws on one shorter than seven characters.
std::string FileAddressPath(std::string_view url) {
    std::string_view rest = url.substr(std::strlen("file://"));
    if (StartsWithNoCase(rest, "localhost/")) {
        rest.remove_prefix(std::strlen("localhost"));
    }
    if (rest.empty() || rest.front() != '/') {
        return {};
    }
    auto hexValue = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        // "%20" becomes 2 * 16 + 0 = 32, a space; a '%' without two hex digits after it is kept as
        // written. Decoding happens once, so "%2520" gives "%20".
        if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 &&
            hexValue(rest[i + 2]) >= 0) {
            path += static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

HttpResult ReadFileAddress(const std::string& url, size_t maxBodyBytes) {
    HttpResult result;
    const std::string path = FileAddressPath(url);
    if (path.empty()) {
        result.error = "a file:// address names no file of this machine: " + url;
        return result;
    }
    std::string body;
    std::string why;
    if (!ReadRegularFile(path, maxBodyBytes, body, why)) {
        result.error = "the file of " + url + " " + why;
        return result;
    }
    result.ok = true;
    result.body = std::move(body);
    return result;
}

}  // namespace engine
