#pragma once

#include <SDL.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace audio_testing {

// A sound device on SDL's dummy driver that never advances. Dummy audio plays in real time, so
// a short sound could end while a slow (sanitised, loaded) test still asks whether it plays;
// pausing the device that the mixer opened keeps every started sound playing until stopped.
class HeldAudioDevice {
  public:
    explicit HeldAudioDevice(engine::Log& log) : device_(WithDummyDriver(log)) {
        // The mixer's device is not exposed; SDL numbers opened devices from 2.
        for (SDL_AudioDeviceID id = 2; id < 32; ++id) {
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
                SDL_PauseAudioDevice(id, 1);
            }
        }
    }
    engine::AudioDevice& operator*() { return device_; }
    engine::AudioDevice* operator->() { return &device_; }

  private:
    // Run outside ctest, the binary would otherwise try the machine's real sound card.
    static engine::Log& WithDummyDriver(engine::Log& log) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        return log;
    }
    engine::AudioDevice device_;
};

}  // namespace audio_testing
