/*
 * Turns a fill method and amount into the outline of the visible part of a unit square, y up. Full
 * and empty fills are settled first, so the shapes below deal only with amounts strictly between 0
 * and 1. Straight fills give four corners, while radial ones walk round the square's edge from a
 * hub at the centre.
 */
#include "engine/render/detail/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kFillRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Where a ray from the centre at the angle (degrees, counter-clockwise from +x) leaves the
// unit square.
Vec2 SquareEdgePoint(float degrees) {
    const float c = std::cos(degrees * kFillRadiansPerDegree);
    const float s = std::sin(degrees * kFillRadiansPerDegree);
    // The larger of the two is at least about 0.707, so this never divides by zero. At 0° the
    // result is (1, 0.5), at 45° the corner (1, 1).
    const float t = 0.5f / std::max(std::abs(c), std::abs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

FillFan RadialFan(int origin, bool clockwise, float amount) {
    static constexpr float kStartAngles[4] = {-90.0f, 0.0f, 90.0f,
                                              180.0f};  // bottom right top left
    // Wraps any origin into 0..3, negative ones included: -1 becomes 3.
    const float start = kStartAngles[((origin % 4) + 4) % 4];
    const float sweep = amount * 360.0f;
    const float direction = clockwise ? -1.0f : 1.0f;
    FillFan fan{{0.5f, 0.5f}, SquareEdgePoint(start)};
    float at = start;
    // The square's corners passed on the way (at 45° + k·90°).
    for (int i = 0; i < 5; ++i) {
        // Finds the next corner strictly beyond the current angle: clockwise from -90 gives -135,
        // then -225.
        const float corner = clockwise ? 45.0f + 90.0f * std::ceil((at - 45.0f) / 90.0f - 1.0f)
                                       : 45.0f + 90.0f * std::floor((at - 45.0f) / 90.0f + 1.0f);
        if (std::abs(corner - start) >= sweep) {
            break;
        }
        fan.Add(SquareEdgePoint(corner));
        at = corner;
    }
    // Half a clockwise turn from the bottom gives the centre, (0.5, 0), (0, 0), (0, 1) and (0.5,
    // 1).
    fan.Add(SquareEdgePoint(start + direction * sweep));
    return fan;
}

}  // namespace

FillFan::FillFan(std::initializer_list<Vec2> points) {
    for (Vec2 p : points) {
        Add(p);
    }
}

void FillFan::Add(Vec2 point) {
    // Extra points are dropped silently, so the capacity must cover the longest radial fan: hub,
    // start, four corners and end.
    if (count_ < kMaxPoints) {
        points_[count_++] = point;
    }
}

FillFan ImageFillFan(FillMethod method, int origin, bool clockwise, float amount) {
    if (method == FillMethod::None || amount >= 1.0f) {
        return {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    }
    // Written as a negation so that NaN also counts as nothing to show.
    if (!(amount > 0.0f)) {
        return {};
    }
    const bool fromFarSide = origin % 2 == 1;  // right for Horizontal, top for Vertical
    switch (method) {
        case FillMethod::Horizontal: {
            const float x0 = fromFarSide ? 1.0f - amount : 0.0f;
            const float x1 = fromFarSide ? 1.0f : amount;
            return {{x0, 0.0f}, {x1, 0.0f}, {x1, 1.0f}, {x0, 1.0f}};
        }
        case FillMethod::Vertical: {
            const float y0 = fromFarSide ? 1.0f - amount : 0.0f;
            const float y1 = fromFarSide ? 1.0f : amount;
            return {{0.0f, y0}, {1.0f, y0}, {1.0f, y1}, {0.0f, y1}};
        }
        case FillMethod::Radial360:
            return RadialFan(origin, clockwise, amount);
        case FillMethod::None:
            break;
    }
    return {};
}

}  // namespace engine
