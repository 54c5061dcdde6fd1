/*
 * Builds a root object carrying the manager and a child carrying its audio source, then wires the
 * two together and fills the effect list.
 */
#include "support/SoundPlayer.h"

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/settings/SoundManager.h"

namespace testing_support {

game::SoundManager& AddSoundPlayer(engine::World& world) {
    engine::GameObject& root = world.CreateObject("SoundManager");
    engine::GameObject& effects = world.CreateObject("Effects", &root.transform());
    auto* source = effects.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* manager = root.AddComponent<game::SoundManager>();
    manager->SoundGame = source;
    for (int k = 0; k < 5; ++k) {
        const std::string path = "sounds/effect" + std::to_string(k) + ".wav";
        // List position and file number agree, so index 3 holds "sounds/effect3.wav"; the clip
        // objects are created here without reading that path.
        manager->listSound.emplace_back(std::make_shared<engine::AudioClip>(), path);
    }
    return *manager;
}

}  // namespace testing_support
