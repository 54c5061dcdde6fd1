#pragma once

#include <cmath>
#include <numbers>

#include "engine/core/Math.h"

namespace engine {

// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty. The columns (a, b) and (c, d) are
// the images of the x and y axes. Angles are degrees, counter-clockwise with y up.
struct Affine2 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    // Scale, then rotate, then translate.
    static Affine2 FromTRS(Vec2 translation, float degrees, Vec2 scale) {
        const float radians = degrees * kRadiansPerDegree;
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        return {cs * scale.x, sn * scale.x,  -sn * scale.y,
                cs * scale.y, translation.x, translation.y};
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    Vec2 translation() const { return {tx, ty}; }
    // Direction of the mapped x axis.
    float rotation() const { return std::atan2(b, a) / kRadiansPerDegree; }
    // Lengths of the mapped axes; the y length is negative when the map mirrors.
    Vec2 scale() const {
        const float sx = std::sqrt(a * a + b * b);
        const float sy = std::sqrt(c * c + d * d);
        return {sx, a * d - b * c < 0.0f ? -sy : sy};
    }

    // m * n applies n first, then m.
    friend Affine2 operator*(const Affine2& m, const Affine2& n) {
        return {m.a * n.a + m.c * n.b,          m.b * n.a + m.d * n.b,
                m.a * n.c + m.c * n.d,          m.b * n.c + m.d * n.d,
                m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }

    static constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
};

}  // namespace engine
