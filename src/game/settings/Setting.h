#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "engine/render/Picture.h"
#include "game/content/MutilLangue.h"

namespace engine {
class GameObject;
}

namespace game {

// The settings panel: the stored music and sound switches, each with a small figure that plays
// "shoot" when its switch is pressed. A press inverts the switch, stores it and has the sound
// player apply it at once. The language buttons switch the translated texts at once and store
// the choice.
class Setting : public engine::Component {
  public:
    // Child 0: the figure; child 2: the switch's image, whose child 0 is its text.
    engine::Ref<engine::GameObject> Musics;
    engine::Ref<engine::GameObject> Sounds;
    std::vector<engine::PictureRef> iconMusic;  // [0] on, [1] off
    std::vector<engine::PictureRef> iconSound;  // [0] on, [1] off
    bool musicOn = true;
    bool soundOn = true;
    float musicShotTime = 0.0f;  // length of the music figure's "shoot"
    float soundShotTime = 0.0f;
    engine::AssetRef<MutilLangue> _langueData;  // the translated texts the language buttons copy
    // Objects told "RefreshLangue" (no receiver needed) after the language changed, for texts
    // built by code (the shop's description lines).
    std::vector<engine::Ref<engine::GameObject>> langueListeners;

    void Start() override;

    void MusicClick();
    void SoundClick();
    void OkClick();
    void EnglishClick();
    void VietnameseClick();

  private:
    void ChooseLanguage(bool vietnamese);
    engine::Routine AnimMusic();
    engine::Routine AnimSound();
};

}  // namespace game
