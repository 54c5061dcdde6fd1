#pragma once

#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace game {

// The stored music and sound-effect switches: 1 is on; anything else, 0 or a stray 2, is off.
// A switch never stored reads as on.
inline constexpr std::string_view kMusicSwitchKey = "MUSIC_";
inline constexpr std::string_view kSoundSwitchKey = "SOUND_";

inline bool SwitchIsOn(const engine::PrefStore& prefs, std::string_view key) {
    return prefs.GetInt(key, 1) == 1;
}

}  // namespace game
