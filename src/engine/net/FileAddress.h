#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/net/HttpFetch.h"

namespace engine {

// Whether text begins with prefix, ignoring the case of ASCII letters (prefix in lower case).
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Whether the address is a file:// address (of any case).
bool IsFileAddress(std::string_view url);

// The path of a file:// address ("file:///a%20b" is "/a b"); empty when it names another host.
std::string FileAddressPath(std::string_view url);

// What a fetch of a file:// address gives: the body of a regular file of at most maxBodyBytes,
// or an error (a FIFO, a device or a folder is refused without waiting on it). It may wait for a
// slow disk, so a frame loop runs it off its own thread where it can.
HttpResult ReadFileAddress(const std::string& url, size_t maxBodyBytes);

}  // namespace engine
