/*
 * Plays sounds through two audio sources whose mute state comes from the stored switches. Awake
 * claims the single instance and applies the music switch; the effect switch is applied again
 * before each effect.
 */
#include "game/settings/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/SingleInstance.h"
#include "game/settings/ScreenPointer.h"
#include "game/settings/SoundSwitches.h"

namespace game {

namespace {

constexpr float kPressEffectDepth = -2.0f;

}  // namespace

engine::Ref<SoundManager> SoundManager::instance;

void SoundManager::Awake() {
    // A copy that is turned down returns here, before it could be kept across scenes.
    if (!RegisterSingleInstance(instance, *this)) {
        return;
    }
    world().DontDestroyOnLoad(gameObject());
    // Music switched off in an earlier run stays silent from the first frame.
    UpdateMusic();
}

void SoundManager::UpdateMusic() {
    if (BgMusic) {
        BgMusic->SetMute(!SwitchIsOn(world().prefs(), kMusicSwitchKey));
    }
}

void SoundManager::UpdatSound() {
    if (SoundGame) {
        SoundGame->SetMute(!SwitchIsOn(world().prefs(), kSoundSwitchKey));
    }
}

void SoundManager::PlaySound(int type) {
    // The negative test guards the cast to size_t. With five effects 0 to 4 play and 5 does
    // nothing.
    if (type < 0 || static_cast<size_t>(type) >= listSound.size()) {
        return;
    }
    UpdatSound();
    if (SoundGame) {
        SoundGame->SetClip(listSound[static_cast<size_t>(type)]);
        SoundGame->Play();
    }
}

void SoundManager::PlayRefused() {
    if (!refusedSound) {
        return;
    }
    UpdatSound();
    if (SoundGame) {
        SoundGame->SetClip(refusedSound);
        SoundGame->Play();
    }
}

void SoundManager::UI_Press_touch() {
    const ScreenPointer* pointer = world().GetSystem<ScreenPointer>();
    if (pointer == nullptr || !UI_Press || !UI_Press->root) {
        return;
    }
    const std::optional<engine::Vec3> touched = pointer->WorldPosition();
    if (!touched) {
        return;
    }
    engine::Vec3 at = *touched;
    // The camera's depth is replaced; only x and y follow the pointer.
    at.z = kPressEffectDepth;
    world().Instantiate(*UI_Press->root, at, 0.0f);
}

}  // namespace game
