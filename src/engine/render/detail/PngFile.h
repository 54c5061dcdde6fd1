#pragma once

#include <SDL.h>

#include <string>

namespace engine {

// Writes a surface as an 8-bit RGBA PNG file. The pixels are compressed for speed rather than
// size (deflate's fastest level, rows unfiltered): a screenshot is written while the run waits
// for it, and the fastest level writes it four times faster for a file about a fifth larger.
// False, with error set, when the surface cannot be read or the file cannot be written.
bool WritePngFile(SDL_Surface& surface, const std::string& path, std::string* error);

}  // namespace engine
