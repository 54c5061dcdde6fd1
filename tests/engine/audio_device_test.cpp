/*
 * Checks how AudioDevice behaves when no driver can open, in silent mode, and on SDL's dummy
 * driver. SDL takes the driver name from the environment when audio is opened, so an override has
 * to be made before the device. The first test also runs a whole world with an AudioSystem on the
 * closed device, to show that game code need not ask whether there is sound.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "support/TestWorld.h"

namespace audio_device_test {

// Points SDL at an audio driver for the life of the object, then puts the old choice back.
class AudioDriverOverride {
  public:
    explicit AudioDriverOverride(const char* driver) {
        // The value is copied into a string because SDL_setenv may invalidate the pointer that
        // SDL_getenv returned.
        if (const char* old = SDL_getenv("SDL_AUDIODRIVER")) {
            previous_ = old;
        }
        SDL_setenv("SDL_AUDIODRIVER", driver, 1);
    }
    // A variable that was unset before is removed again; leaving the test's driver name behind
    // would change which driver later tests in this process open.
    ~AudioDriverOverride() {
        if (previous_) {
            SDL_setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
    }

  private:
    std::optional<std::string> previous_;
};

TEST(AudioDevice, WithoutASoundCardTheGameRunsSilentlyAfterOneLine) {
    engine::Log log;
    log.SetEcho(false);
    // No such driver: SDL cannot open any device, as on a machine without sound.
    AudioDriverOverride noCard("hedgerow_no_such_driver");
    engine::AudioDevice device(log);
    EXPECT_FALSE(device.isOpen());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Audio: no sound device ("), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("); the game runs silently"), std::string::npos);

    // Everything a game does with sound is then harmless and says nothing more.
    testing_support::TestWorld t;
    engine::RegisterAudioTypes(t.types);
    engine::RegisterAudioAssets(*t.assets);
    std::vector<std::string> events;
    t.trace.SetListener([&](const nlohmann::json& e) { events.push_back(e["ev"]); });
    auto& world = t.world();
    // The device is declared before t, so it outlives the world and the system that was given it.
    world.AddSystem(std::make_unique<engine::AudioSystem>(device));
    std::string error;
    auto music = t.assets->TryLoad<engine::AudioClip>("sounds/music_meadow.wav", error);
    ASSERT_TRUE(music) << error;

    auto& object = world.CreateObject("Music");
    auto* source = object.AddComponent<engine::AudioSource>();
    source->SetClip({music, "sounds/music_meadow.wav"});
    source->SetLoop(true);
    t.Step(2);
    source->Play();
    source->SetMute(true);
    source->SetVolume(0.5f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->channel(), -1);
    source->Stop();
    world.Destroy(object);
    t.Step();

    EXPECT_EQ(device.playingCount(), 0);
    // Still the one line from opening: the calls on a closed device added no message of their own.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(t.log.Lines().empty());
    // The trace does not depend on the machine having sound.
    EXPECT_EQ(events, (std::vector<std::string>{"sound", "mute"}));
}

// Silence is chosen by the caller here, so unlike a failed open it leaves no log line, and
// AcquireChannel hands out nothing.
TEST(AudioDevice, SilentModeNeverTouchesTheDevice) {
    engine::Log log;
    log.SetEcho(false);
    engine::AudioDevice device(log, engine::AudioDevice::Mode::Silent);
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(device.AcquireChannel());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AudioDevice, DummyDriverOpensQuietly) {
    engine::Log log;
    log.SetEcho(false);
    AudioDriverOverride dummy("dummy");
    engine::AudioDevice device(log);
    EXPECT_TRUE(device.isOpen());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace audio_device_test
