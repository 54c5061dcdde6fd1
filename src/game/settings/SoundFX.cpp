/*
 * Mutes the object's own audio source once, in Start. It never unmutes, so turning the switch on
 * later changes nothing here.
 */
#include "game/settings/SoundFX.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/settings/SoundSwitches.h"

namespace game {

void SoundFX::Start() {
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (source != nullptr && !SwitchIsOn(world().prefs(), kSoundSwitchKey)) {
        source->SetMute(true);
    }
}

}  // namespace game
