/*
 * Loads an image through SDL_image into a tightly packed array of RGBA bytes, so the checks need
 * no SDL surface afterwards. Count() asks Near() about each pixel of its rectangle, and Near()
 * reads through At(), which does the bounds check for both.
 */
#include "support/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace testing_support {

PngImage PngImage::Load(const std::string& path) {
    PngImage image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // A failed load returns the default image, whose zero width makes ok() false.
    if (loaded == nullptr) {
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return image;
    }
    image.width_ = rgba->w;
    image.height_ = rgba->h;
    image.rgba_.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad rows, so the source advances by pitch while the copy advances by w * 4.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4,
                  image.rgba_.begin() + static_cast<size_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

Rgba PngImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        // Outside pixels read as all zeros, so they match black in Near() and Count().
        return {};
    }
    // With width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

// Alpha is not compared.
bool PngImage::Near(int x, int y, Rgba c, int tolerance) const {
    const Rgba p = At(x, y);
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
           std::abs(p.b - c.b) <= tolerance;
}

int PngImage::Count(int x, int y, int w, int h, Rgba colour, int tolerance) const {
    int count = 0;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            count += Near(i, j, colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

}  // namespace testing_support
