#pragma once

#include <cstdint>

namespace engine {

// The one seedable generator of a world. Integer ranges exclude the upper bound; float ranges
// include both ends.
class Random {
  public:
    explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }

    void Seed(uint64_t seed);
    // An integer in [min, max). Returns min when max <= min.
    int Range(int min, int max);
    // A float in [min, max], both ends reachable.
    float Range(float min, float max);
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

  private:
    uint64_t Next();
    uint64_t state_[4] = {};
};

}  // namespace engine
