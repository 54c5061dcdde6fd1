#pragma once

#include <cstdint>

namespace engine {

// Game times are compared with this tolerance, so that a wait of 2 s in steps of 1/60 s ends
// after 120 steps, not 121.
inline constexpr double kTimeEpsilon = 1e-6;

// Frame time of a world. Game time advances by the unscaled frame time (clamped against stalls)
// times the time scale; unscaled time ignores the scale.
class Time {
  public:
    // Starts the next frame, given the real time elapsed since the previous one. In fixed-step
    // mode the argument is ignored and the fixed step is used.
    void BeginFrame(double realElapsed);

    float deltaTime() const { return static_cast<float>(delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    int64_t frameCount() const { return frame_; }

    float timeScale() const { return scale_; }
    void SetTimeScale(float scale) { scale_ = scale < 0.0f ? 0.0f : scale; }

    void SetFixedStep(double step) { fixedStep_ = step; }  // 0 switches fixed-step mode off
    double fixedStep() const { return fixedStep_; }
    void SetMaxDelta(double maxDelta) { maxDelta_ = maxDelta; }
    double maxDelta() const { return maxDelta_; }

  private:
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    int64_t frame_ = 0;
    float scale_ = 1.0f;
    double fixedStep_ = 0.0;
    double maxDelta_ = 1.0 / 3.0;
};

}  // namespace engine
