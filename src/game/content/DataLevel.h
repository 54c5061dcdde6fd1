#pragma once

#include <cstdint>
#include <vector>

#include "engine/data/Assets.h"

namespace game {

// The levels and their monster waves. Levels are addressed by position; the player sees
// position + 1 as the level's number.
struct DataLevel {
    struct Swamp {
        int32_t monterId = 0;   // position of the monster's record in DataMonter::monters
        float lastTime = 0.0f;  // wait after the previous spawn (or the start of the wave)
    };
    struct Level {
        int32_t id = 0;
        int32_t NumberRow = 5;  // 1, 3 or 5 playable rows; any other value plays as 5
        std::vector<engine::TemplateRef> defaultMonter;  // the preview group
        std::vector<Swamp> listSwamp;                    // the wave, in spawn order
    };
    std::vector<Level> levels;
};

}  // namespace game
