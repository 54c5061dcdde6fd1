#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"

namespace game {

// The game's one sound player: the music, the numbered sound effects and the press effect shown
// where the pointer touched. Created once, it survives scene loads; a copy in a later scene
// removes itself.
//
// Sound numbers: 0 victory, 1 defeat, 2 wave start, 3 a plant dies, 4 a monster or boss dies.
class SoundManager : public engine::Component {
  public:
    static engine::Ref<SoundManager> instance;

    engine::Ref<engine::AudioSource> BgMusic;  // plays its own looping music; only muted here
    std::vector<engine::AudioClipRef> MusicList;
    engine::Ref<engine::AudioSource> SoundGame;   // one effect at a time
    std::vector<engine::AudioClipRef> listSound;  // by sound number
    engine::TemplateRef UI_Press;
    // Not one of the numbered effects: played when the player tries what cannot be paid for.
    engine::AudioClipRef refusedSound;

    void Awake() override;

    // Plays effect number type from its start, cutting the one before. A number without an
    // effect does nothing.
    void PlaySound(int type);
    // Plays the refusal sound on the effect source, like a numbered effect; none does nothing.
    void PlayRefused();
    // Creates the press effect at the pointer, on the plane at depth -2.
    void UI_Press_touch();
    // Apply the stored music / sound switch to the music / effect source.
    void UpdateMusic();
    void UpdatSound();
};

}  // namespace game
