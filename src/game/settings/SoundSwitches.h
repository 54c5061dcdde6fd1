#pragma once

#include <string_view>

#include "engine/prefs/PrefStore.h"
#include "game/content/PrefKeys.h"

namespace game {

// The stored music and sound-effect switches the sound player reads: 1 is on; anything else, 0
// or a stray 2, is off. A switch never stored reads as on.
inline constexpr std::string_view kMusicSwitchKey = kMusicKey;
inline constexpr std::string_view kSoundSwitchKey = kSoundKey;
static_assert(kMusicDefaultPlayer == kSwitchOn && kSoundDefaultPlayer == kSwitchOn);

inline bool SwitchIsOn(const engine::PrefStore& prefs, std::string_view key) {
    return prefs.GetInt(key, kSwitchOn) == kSwitchOn;
}

}  // namespace game
