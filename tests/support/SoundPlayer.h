#pragma once

namespace engine {
class World;
}

namespace game {
class SoundManager;
}

namespace testing_support {

// The battle's sound player in the world, with five numbered effects: effect k is named
// "sounds/effect<k>.wav" and has an empty clip.
game::SoundManager& AddSoundPlayer(engine::World& world);

}  // namespace testing_support
