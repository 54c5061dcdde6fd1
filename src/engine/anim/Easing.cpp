/*
 * Turns progress into an eased factor and easing names into enum values. EasingByName resolves a
 * name through a fixed table, and Ease clamps the progress and applies the formula for the
 * resulting value. Nothing here keeps state, so a result depends on the arguments alone.
 */
#include "engine/anim/Easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr float kEasingPi = std::numbers::pi_v<float>;
// The usual overshoot of the back easings (about 10 %).
constexpr float kBackOvershoot = 1.70158f;

// A new easing needs a row here, a matching array size and a case in Ease.
constexpr std::array<std::pair<std::string_view, Easing>, 14> kEasingNames{{
    {"linear", Easing::Linear},
    {"inQuad", Easing::InQuad},
    {"outQuad", Easing::OutQuad},
    {"inOutQuad", Easing::InOutQuad},
    {"inCubic", Easing::InCubic},
    {"outCubic", Easing::OutCubic},
    {"inOutCubic", Easing::InOutCubic},
    {"inSine", Easing::InSine},
    {"outSine", Easing::OutSine},
    {"inOutSine", Easing::InOutSine},
    {"inBack", Easing::InBack},
    {"outBack", Easing::OutBack},
    {"pulse", Easing::Pulse},
    {"shake", Easing::Shake},
}};

}  // namespace

float Ease(Easing easing, float p, float cycles) {
    p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
    switch (easing) {
        case Easing::Linear:
            return p;
        case Easing::InQuad:
            return p * p;
        case Easing::OutQuad:
            return 1.0f - (1.0f - p) * (1.0f - p);
        case Easing::InOutQuad:
            // Both halves meet at p = 0.5, where each gives 0.5.
            return p < 0.5f ? 2.0f * p * p : 1.0f - 2.0f * (1.0f - p) * (1.0f - p);
        case Easing::InCubic:
            return p * p * p;
        case Easing::OutCubic:
            return 1.0f - std::pow(1.0f - p, 3.0f);
        case Easing::InOutCubic:
            return p < 0.5f ? 4.0f * p * p * p : 1.0f - 4.0f * std::pow(1.0f - p, 3.0f);
        case Easing::InSine:
            return 1.0f - std::cos(p * kEasingPi / 2.0f);
        case Easing::OutSine:
            return std::sin(p * kEasingPi / 2.0f);
        case Easing::InOutSine:
            return 0.5f - 0.5f * std::cos(p * kEasingPi);
        case Easing::InBack:
            // Dips below 0 first: p = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
            return p * p * ((kBackOvershoot + 1.0f) * p - kBackOvershoot);
        case Easing::OutBack: {
            const float q = p - 1.0f;
            // InBack mirrored, so p = 0.5 gives about 1.088 and the curve settles back to 1.
            return 1.0f + q * q * ((kBackOvershoot + 1.0f) * q + kBackOvershoot);
        }
        case Easing::Pulse:
            // sin(pi) is not exactly 0 in floats; a finished pulse is back at "from".
            return p < 1.0f ? std::sin(p * kEasingPi) : 0.0f;
        case Easing::Shake:
            // The factor 1 - p brings the swing to 0 at the end even when cycles is not whole.
            // With 2 cycles, p = 0.125 is the first peak, 0.875.
            return std::sin(2.0f * kEasingPi * cycles * p) * (1.0f - p);
    }
    return p;
}

std::optional<Easing> EasingByName(std::string_view name) {
    for (const auto& [n, e] : kEasingNames) {
        if (n == name) {
            return e;
        }
    }
    return std::nullopt;
}

}  // namespace engine
