/*
 * Advances a world's clocks by one frame, using the fixed step when it is above zero.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realElapsed) {
    double step = fixedStep_ > 0.0 ? fixedStep_ : std::clamp(realElapsed, 0.0, maxDelta_);
    unscaledDelta_ = step;
    delta_ = step * scale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    ++frame_;
}

}  // namespace engine
