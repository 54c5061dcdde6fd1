#pragma once

#include <cstdint>

namespace app {

// What the auto-player remembers of its magic items between plans.
struct AutoPlayerMagicState {
    uint32_t tappedAtTable = 0;  // a bit per magic id already tapped at the pre-battle table
};

}  // namespace app
