#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// The points of a triangle fan held in place, so that a fill drawn every frame allocates nothing.
// A fill needs at most eight: the hub, where it starts, the square's corners it passes and where
// it ends.
class FillFan {
  public:
    static constexpr size_t kMaxPoints = 8;

    FillFan() = default;
    FillFan(std::initializer_list<Vec2> points);

    void Add(Vec2 point);
    std::span<const Vec2> points() const { return {points_.data(), count_}; }

  private:
    std::array<Vec2, kMaxPoints> points_{};
    size_t count_ = 0;
};

// The part of an image's rectangle that shows for a fill, as a triangle fan (the first point is
// the hub) in fractions of the rectangle: 0..1 from the bottom-left corner, y up. Empty when
// nothing shows; the whole rectangle for FillMethod::None or a full amount.
FillFan ImageFillFan(FillMethod method, int origin, bool clockwise, float amount);

}  // namespace engine
