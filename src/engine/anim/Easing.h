#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How an animator state's progress (0 to 1) shapes its values between "from" (0) and "to" (1).
enum class Easing {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    Pulse,  // from → to → from, one smooth bump
    Shake,  // swings about "from" towards "to" and back, `cycles` times, dying away
};

// The eased factor at progress p (clamped to 0..1). Back easings overshoot past 0 and 1.
float Ease(Easing easing, float p, float cycles);
std::optional<Easing> EasingByName(std::string_view name);

}  // namespace engine
