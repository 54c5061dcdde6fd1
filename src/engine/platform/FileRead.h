#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The longest content file (table, template, scene, picture, sound, figure, animator) and input
// script the game reads: far above anything it ships, far below what would exhaust memory.
inline constexpr size_t kMaxContentFileBytes = size_t{64} << 20;

// Reads the whole regular file at path into bytes, or gives false and says why in error (a
// sentence without the path, for the caller to prefix). Only regular files are read: a FIFO, a
// device, a socket or a folder is refused at once, without waiting for a writer, and a file of
// more than maxBytes is refused before any of it is read (or as soon as it grows past that).
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes,
                     std::string& error);

// Why something at path is no regular file ("is a FIFO, not a regular file"), without opening
// it; empty when it is a regular file or when nothing is there.
std::string WhyNotRegularFile(const std::string& path);

}  // namespace engine
