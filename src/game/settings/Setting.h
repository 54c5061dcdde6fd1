#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Picture.h"

namespace engine {
class GameObject;
}

namespace game {

// The settings panel: the stored music and sound switches, each with a small figure that plays
// "shoot" when its switch is pressed. A press inverts the switch, stores it and has the sound
// player apply it at once.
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

    void Start() override;

    void MusicClick();
    void SoundClick();
    void OkClick();

  private:
    engine::Routine AnimMusic();
    engine::Routine AnimSound();
};

}  // namespace game
