/*
 * Checks that an effect carrying SoundFX obeys the stored sound switch from its very first sample.
 * The fixture writes a template with a SoundFX and an audio source, and the test stores the
 * switch, copies the template into an open scene and steps one frame. The source's mute flag, the
 * device volume and the recorded "sound" event must then agree.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/data/Assets.h"
#include "game/settings/SoundFX.h"
#include "game/settings/sound_scene_fixture.h"

namespace sound_fx_test {

using sound_testing::SoundSceneTest;

// mutedByContent is the flag written into the template; muted is the result expected after one
// frame. An empty stored value leaves the key absent.
struct SoundFxCase {
    const char* name;
    std::optional<int> stored;
    bool mutedByContent;
    bool muted;
};

class SoundFxTest : public SoundSceneTest, public ::testing::WithParamInterface<SoundFxCase> {
  protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam works here and
    // the template is on disk before the test body loads it. The mute value is spliced in between
    // two pieces of JSON.
    SoundFxTest() {
        content.Write("templates/burst.json", std::string(R"({"name": "Burst", "components": [
            {"type": "SoundFX"},
            {"type": "AudioSource", "clip": "sounds/sfx_plant_dies.wav", "mute": )") +
                                                  (GetParam().mutedByContent ? "true" : "false") +
                                                  "}]}");
    }
};

TEST_P(SoundFxTest, MutesItsOwnSourceBeforeTheFirstFrame) {
    if (GetParam().stored) {
        prefs.SetInt("SOUND_", *GetParam().stored);
    }
    std::string error;
    auto burst = assets.TryLoad<engine::Template>("templates/burst.json", error);
    ASSERT_TRUE(burst) << error;
    Open("Plain");
    engine::GameObject& copy = world().Instantiate(*burst->root, engine::Vec3{2, 3, 0});
    auto* source = copy.GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    // Making the copy starts no sound; that happens in the Step below. This leaves SoundFX time to
    // mute the source first.
    EXPECT_EQ(device->playingCount(), 0);
    Step();
    EXPECT_EQ(source->mute(), GetParam().muted);
    ASSERT_TRUE(source->isPlaying());
    // A muted source still plays and holds a channel, only at volume 0.
    EXPECT_FLOAT_EQ(device->Volume(source->channel()), GetParam().muted ? 0.0f : 1.0f);
    const auto sounds = Events("sound");
    ASSERT_EQ(sounds.size(), 1u);
    // The event keeps the mute state from when the sound began, so a mute applied a moment too
    // late would be caught here.
    EXPECT_EQ(sounds[0]["muted"], GetParam().muted);
}

// A missing key and 1 leave the sound on, 0 and 2 mute it.
INSTANTIATE_TEST_SUITE_P(
    Stored, SoundFxTest,
    ::testing::Values(SoundFxCase{"neverStored", std::nullopt, false, false},
                      SoundFxCase{"on", 1, false, false}, SoundFxCase{"off", 0, false, true},
                      SoundFxCase{"two", 2, false, true},
                      // Sound on does not undo a mute authored with the effect.
                      SoundFxCase{"onMutedByContent", 1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundSceneTest, SoundFxWithoutASourceIsHarmless) {
    // Sound is switched off on purpose, because that is when the component would look for a source
    // to mute. Neither a log line nor a "mute" event may follow.
    prefs.SetInt("SOUND_", 0);
    Open("Plain");
    engine::GameObject& object = world().CreateObject("Sparkle");
    object.AddComponent<game::SoundFX>();
    Step(2);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(Events("mute").empty());
}

}  // namespace sound_fx_test
