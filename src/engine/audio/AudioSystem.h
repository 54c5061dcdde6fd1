#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AudioDevice;
class AudioSource;

// The world's way to the sound device, found by audio sources through
// world().GetSystem<AudioSystem>(). A world without one plays nothing.
//
// Sources that play on awake start here, after the updates of the frame in which they ran their
// first Start: whatever set them up before their first frame (a mute, a volume) applies from the
// first sample, and a source whose object is already being destroyed never sounds.
class AudioSystem : public WorldSystem {
  public:
    explicit AudioSystem(AudioDevice& device) : device_(device) {}

    AudioDevice& device() const { return device_; }

    void StartAfterUpdate(AudioSource& source);
    void AfterUpdate(World& world) override;

  private:
    AudioDevice& device_;
    std::vector<Ref<AudioSource>> starting_;
};

}  // namespace engine
