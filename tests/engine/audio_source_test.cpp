/*
 * Exercises audio sources from call to device. The fixture puts an AudioSystem on a held dummy
 * device into a test world, and tests read results from the source, the device and the trace.
 * Because the held device never advances, a started sound counts as playing until something stops
 * or replaces it, which makes exact counts possible. Play-on-awake sounds wait for the first
 * frame, so those tests step the world before they look for sound. A second fixture builds objects
 * from JSON to check how fields and errors are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio_held_device.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/LoadContext.h"
#include "engine/data/ObjectTree.h"
#include "support/TestWorld.h"
#include "support/TraceFile.h"

namespace audio_source_test {

using engine::AudioSource;
using engine::GameObject;
using nlohmann::json;

constexpr const char* kMusic = "sounds/music_meadow.wav";
constexpr const char* kVictory = "sounds/sfx_victory.wav";
constexpr const char* kDefeat = "sounds/sfx_defeat.wav";

// Mutes its object's source before the first frame, as a sound-off switch would.
class MuteOnStart : public engine::Component {
  public:
    // Looks the source up without a null check, so it belongs only on an object that also has an
    // AudioSource.
    void Start() override { gameObject().GetComponent<AudioSource>()->SetMute(true); }
};

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        engine::RegisterAudioTypes(t.types);
        engine::RegisterAudioAssets(*t.assets);
        // Keeps trace events in arrival order, which tests rely on when they index the filtered
        // lists.
        t.trace.SetListener([this](const json& e) { events.push_back(e); });
        t.world().AddSystem(std::make_unique<engine::AudioSystem>(*device));
    }

    // A failed load is reported as a non-fatal failure with the loader's message, and the
    // reference still comes back with its path but an empty clip.
    engine::AudioClipRef Clip(const std::string& path) {
        std::string error;
        auto clip = t.assets->TryLoad<engine::AudioClip>(path, error);
        EXPECT_TRUE(clip) << error;
        return {clip, path};
    }
    // A source set up before its object is first shown, as content sets it.
    AudioSource& MakeSource(const std::string& name, const std::string& clip = "",
                            bool playOnAwake = false, engine::Transform* parent = nullptr) {
        GameObject& object = t.world().CreateObject(name, parent);
        // Inactive until set up, so the clip and the play-on-awake flag are in place when the
        // object is shown.
        object.SetActive(false);
        auto* source = object.AddComponent<AudioSource>();
        source->SetPlayOnAwake(playOnAwake);
        if (!clip.empty()) {
            source->SetClip(Clip(clip));
        }
        object.SetActive(true);
        return *source;
    }
    std::vector<json> Events(const std::string& ev) const {
        return testing_support::EventsNamed(events, ev);
    }

    engine::Log deviceLog;
    // Declared before t, so it is destroyed after the world whose AudioSystem was given a
    // reference to it; deviceLog comes earlier still because the device is built from it.
    audio_testing::HeldAudioDevice device{deviceLog};
    testing_support::TestWorld t;
    std::vector<json> events;
};

TEST_F(AudioSourceTest, NewSoundCutsTheOneBeforeOnTheSameSource) {
    AudioSource& effects = MakeSource("Effects");
    t.Step();
    effects.SetClip(Clip(kVictory));
    effects.Play();
    // Saved to show that the second Play reuses the channel; a non-negative number means the
    // source holds one.
    const int channel = effects.channel();
    ASSERT_GE(channel, 0);
    EXPECT_EQ(device->PlayingClip(channel), effects.clip().get());

    effects.SetClip(Clip(kDefeat));
    effects.Play();
    EXPECT_EQ(effects.channel(), channel) << "a source keeps its channel";
    EXPECT_EQ(device->PlayingClip(channel), effects.clip().get());
    EXPECT_EQ(device->playingCount(), 1) << "the first sound was cut, not mixed under";
    EXPECT_TRUE(effects.isPlaying());
}

TEST_F(AudioSourceTest, DifferentSourcesSoundTogether) {
    std::vector<AudioSource*> sources;
    std::set<int> channels;
    // More sources than the mixer starts with.
    for (int i = 0; i < 12; ++i) {
        sources.push_back(&MakeSource("Source" + std::to_string(i), kVictory));
    }
    t.Step();
    for (AudioSource* s : sources) {
        s->Play();
        channels.insert(s->channel());
    }
    // A set drops repeats, so 12 entries prove that no two sources share a channel.
    EXPECT_EQ(channels.size(), sources.size());
    EXPECT_EQ(device->playingCount(), 12);

    sources[3]->Stop();
    EXPECT_FALSE(sources[3]->isPlaying());
    EXPECT_TRUE(sources[4]->isPlaying());
    EXPECT_EQ(device->playingCount(), 11);
}

struct VolumeCase {
    const char* name;
    float volume;
    bool mute;
    float heard;
};

class AudioSourceVolumeTest : public AudioSourceTest,
                              public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioSourceVolumeTest, MuteSilencesWithoutStopping) {
    const VolumeCase& c = GetParam();
    AudioSource& source = MakeSource("Music", kMusic);
    source.SetVolume(c.volume);
    source.SetMute(c.mute);
    t.Step();
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(device->Volume(source.channel()), c.heard);

    // Switching the mute while it plays changes only what is heard.
    source.SetMute(!c.mute);
    EXPECT_TRUE(source.isPlaying());
    // The set volume survives muting. For mutedHalf the device reports 0 at first and 0.5 once
    // unmuted; for half it goes from 0.5 to 0.
    EXPECT_FLOAT_EQ(device->Volume(source.channel()), c.mute ? c.volume : 0.0f);
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Sources, AudioSourceVolumeTest,
                         ::testing::Values(VolumeCase{"full", 1.0f, false, 1.0f},
                                           VolumeCase{"half", 0.5f, false, 0.5f},
                                           VolumeCase{"muted", 1.0f, true, 0.0f},
                                           VolumeCase{"mutedHalf", 0.5f, true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, TraceNamesClipAndSourceAndMuteChanges) {
    GameObject& canvas = t.world().CreateObject("Canvas");
    AudioSource& source = MakeSource("Effects", kVictory, false, &canvas.transform());
    t.Step();
    source.Play();
    source.SetMute(true);
    // Repeats the current value and adds no event, so three SetMute calls leave two mute events.
    source.SetMute(true);
    // Muting does not prevent playing: this second sound is traced too, with muted set to true.
    source.Play();
    source.SetMute(false);

    const auto sounds = Events("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["clip"], kVictory);
    EXPECT_EQ(sounds[0]["source"], "Canvas/Effects");
    EXPECT_EQ(sounds[0]["muted"], false);
    EXPECT_EQ(sounds[1]["muted"], true);
    const auto mutes = Events("mute");
    ASSERT_EQ(mutes.size(), 2u) << "only changes are traced";
    EXPECT_EQ(mutes[0]["source"], "Canvas/Effects");
    EXPECT_EQ(mutes[0]["mute"], true);
    EXPECT_EQ(mutes[1]["mute"], false);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnlyAfterTheObjectsFirstStart) {
    // Built without MakeSource because MuteOnStart must join the source while the object is still
    // inactive. Play-on-awake is not set here, so the test relies on it being on by default.
    GameObject& object = t.world().CreateObject("Press");
    object.SetActive(false);
    auto* source = object.AddComponent<AudioSource>();
    source->SetClip(Clip(kVictory));
    object.AddComponent<MuteOnStart>();  // starts after the source
    // Plain is shown at once, ahead of Press, so its sound is the first one traced.
    AudioSource& plain = MakeSource("Plain", kDefeat, true);
    object.SetActive(true);

    // isPlaying already answers true for a sound that is waiting for its first frame, while the
    // device count shows that none has started.
    EXPECT_TRUE(source->isPlaying()) << "about to play";
    EXPECT_EQ(device->playingCount(), 0) << "nothing sounds before the first frame";
    t.Step();
    ASSERT_TRUE(source->isPlaying());
    EXPECT_EQ(device->playingCount(), 2);
    EXPECT_FLOAT_EQ(device->Volume(source->channel()), 0.0f)
        << "muted in Start, so silent from the first sample";
    EXPECT_FLOAT_EQ(device->Volume(plain.channel()), 1.0f);
    const auto sounds = Events("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["clip"], kDefeat);
    EXPECT_EQ(sounds[1]["muted"], true);
}

TEST_F(AudioSourceTest, SourceDestroyedBeforeItsFirstFrameNeverSounds) {
    AudioSource& doomed = MakeSource("Duplicate", kMusic, true);
    GameObject& parent = t.world().CreateObject("Parent");
    MakeSource("Child", kMusic, true, &parent.transform());
    // One source is destroyed directly and the other through its parent; both must lose their
    // pending sound although the world steps on.
    t.world().Destroy(doomed.gameObject());
    t.world().Destroy(parent);
    t.Step(2);
    EXPECT_EQ(device->playingCount(), 0);
    EXPECT_TRUE(Events("sound").empty());
}

TEST_F(AudioSourceTest, HidingStopsAndShowingPlaysOnAwakeAgain) {
    AudioSource& music = MakeSource("Music", kMusic, true);
    music.SetLoop(true);
    t.Step();
    ASSERT_TRUE(music.isPlaying());
    music.gameObject().SetActive(false);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(device->playingCount(), 0);
    music.gameObject().SetActive(true);
    // No step comes between showing and this check: the wait for a first frame applies once, and a
    // later showing plays immediately.
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(device->PlayingClip(music.channel()), music.clip().get());
}

TEST_F(AudioSourceTest, DestroyedSourceStopsAndGivesItsChannelBack) {
    AudioSource& first = MakeSource("First", kMusic, true);
    t.Step();
    const int channel = first.channel();
    ASSERT_GE(channel, 0);
    t.world().Destroy(first.gameObject());
    t.Step();
    EXPECT_EQ(device->playingCount(), 0);

    AudioSource& second = MakeSource("Second", kVictory, true);
    t.Step();
    // The freed channel is handed to the next source that plays, under the same number.
    EXPECT_EQ(second.channel(), channel);
    EXPECT_EQ(device->PlayingClip(channel), second.clip().get());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileHidden) {
    AudioSource& empty = MakeSource("Empty");
    AudioSource& hidden = MakeSource("Hidden", kVictory);
    t.Step();
    // Two separate reasons not to play: no clip at all, and a clip on an inactive object. For the
    // second the log must name the object.
    empty.Play();
    hidden.gameObject().SetActive(false);
    hidden.Play();
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_FALSE(hidden.isPlaying());
    EXPECT_EQ(device->playingCount(), 0);
    EXPECT_TRUE(Events("sound").empty());
    EXPECT_TRUE(t.log.Contains("AudioSource on Hidden: cannot play")) << t.log.Lines().size();
}

// Content describes sources by field name.
class AudioSourceContentTest : public AudioSourceTest {
  protected:
    // Builds the tree described by text and returns its first object. On failure the result is
    // null and error holds the reason, either from the parser or from a ContentError caught here.
    // The returned shared pointer keeps the object alive after the local vector is gone.
    std::shared_ptr<GameObject> Load(const std::string& text, std::string& error) {
        auto doc = engine::JsonDocument::Parse(text, "templates/test.json", error);
        if (!doc) {
            return nullptr;
        }
        try {
            engine::LoadContext ctx(*doc, t.types, *t.assets);
            engine::ObjectTreeBuilder builder(ctx, nullptr);
            std::vector<std::shared_ptr<GameObject>> objects;
            builder.Build(nullptr, objects);
            return objects.front();
        } catch (const engine::ContentError& e) {
            error = e.what();
            return nullptr;
        }
    }
};

TEST_F(AudioSourceContentTest, FieldsAreReadByName) {
    std::string error;
    auto object = Load(R"({"name": "Music", "components": [{"type": "AudioSource",
        "clip": "sounds/music_meadow.wav", "loop": true, "mute": true, "playOnAwake": false,
        "volume": 0.25}]})",
                       error);
    ASSERT_TRUE(object) << error;
    auto* source = object->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // Path and clip are checked apart because a reference can carry a path with nothing loaded, as
    // Clip returns after a failed load.
    EXPECT_EQ(source->clip().path(), kMusic);
    ASSERT_TRUE(source->clip());
    EXPECT_NEAR(source->clip()->info.seconds, 8.0, 0.01);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->mute());
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
}

TEST_F(AudioSourceContentTest, BadFieldsAreReported) {
    // Pairs a faulty component with text its error must contain: 1.5 lies outside 0 to 1, and the
    // missing clip is named by its path.
    const struct {
        const char* component;
        const char* message;
    } cases[] = {
        {R"({"type": "AudioSource", "volume": 1.5})", "volume must be between 0 and 1"},
        {R"({"type": "AudioSource", "clip": "sounds/missing.wav"})", "sounds/missing.wav"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto object =
            Load(std::string(R"({"name": "Bad", "components": [)") + c.component + "]}", error);
        EXPECT_FALSE(object) << c.component;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // This is the name Load gives the document, so the error must also say which document it
        // came from.
        EXPECT_NE(error.find("templates/test.json:"), std::string::npos) << error;
    }
}

}  // namespace audio_source_test
