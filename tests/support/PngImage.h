#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// A PNG read back for checks on regions of a screenshot.
class PngImage {
  public:
    static PngImage Load(const std::string& path);
    bool ok() const { return width_ > 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgba At(int x, int y) const;
    // Whether the pixel is within tolerance of the colour on every channel.
    bool Near(int x, int y, Rgba colour, int tolerance) const;
    // How many pixels of the rectangle are within tolerance of the colour.
    int Count(int x, int y, int w, int h, Rgba colour, int tolerance) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace testing_support
