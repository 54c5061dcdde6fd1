/*
 * Writes one integer to the world's preferences, then traces the key and value if tracing is on,
 * whether or not the value changed.
 */
#include "game/services/ProgressWrite.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace game {

void WriteProgress(engine::World& world, std::string_view key, std::int32_t value) {
    world.prefs().SetInt(key, value);
    if (world.trace().enabled()) {
        world.trace().Emit("prefs_write", {{"key", std::string(key)}, {"value", value}});
    }
}

}  // namespace game
