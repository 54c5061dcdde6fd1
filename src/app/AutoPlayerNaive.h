#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace app {

// How the auto-player plays a battle.
enum class AutoPlayStrategy {
    Sound,  // sun makers first, then the dearest defender it can pay, where the monsters come
    Naive,  // whatever card the sun pays for, on a random free cell: the floor of a level
};

// The strategy named on the command line ("sound" or "naive"); false for another name.
bool ParseAutoPlayStrategy(const std::string& name, AutoPlayStrategy& strategy);

// What the naive strategy keeps between plans: its own random numbers, so that its choices
// leave the game's random numbers as they would be.
struct AutoPlayerNaiveState {
    AutoPlayStrategy strategy = AutoPlayStrategy::Sound;
    std::mt19937 random;
};

}  // namespace app
