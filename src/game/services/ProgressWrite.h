#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class World;
}

namespace game {

// Stores an int of the player's progress. Traced as "prefs_write" {key, value}.
void WriteProgress(engine::World& world, std::string_view key, std::int32_t value);

}  // namespace game
