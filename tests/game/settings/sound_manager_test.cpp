/*
 * Checks the sound manager that a scene brings along: its switches, its numbered effects, its
 * survival across scene loads and the press effect it creates. Tests store preferences, open a
 * scene so that SoundManager::instance exists, call its methods and read the audio sources, the
 * device's channels and the recorded events. The two switches take effect at different moments:
 * music when the manager is created and on UpdateMusic, effects at each PlaySound.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/settings/ScreenPointer.h"
#include "game/settings/SoundManager.h"
#include "game/settings/sound_scene_fixture.h"

namespace sound_manager_test {

using game::SoundManager;
using sound_testing::kEffects;
using sound_testing::SoundSceneTest;

// Shared by the music, sound and press effect suites, so all three treat the stored value alike.
struct SwitchCase {
    const char* name;
    std::optional<int> stored;  // nothing: never stored
    bool on;
};

// A switch is on when 1 is stored or nothing is; 0, 2 and -1 all mean off.
const auto kSwitchCases = ::testing::Values(
    SwitchCase{"neverStored", std::nullopt, true}, SwitchCase{"on", 1, true},
    SwitchCase{"off", 0, false}, SwitchCase{"two", 2, false}, SwitchCase{"negative", -1, false});

std::string SwitchCaseName(const ::testing::TestParamInfo<SwitchCase>& info) {
    return info.param.name;
}

class MusicSwitchTest : public SoundSceneTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MusicSwitchTest, AppliedWhenTheManagerIsCreated) {
    if (GetParam().stored) {
        prefs.SetInt("MUSIC_", *GetParam().stored);
    }
    // The preference has to be stored before the scene opens, because the music is muted while the
    // manager is being created.
    Open("Menu");
    SoundManager* manager = SoundManager::instance.get();
    ASSERT_NE(manager, nullptr);
    engine::AudioSource& music = *manager->BgMusic;
    EXPECT_EQ(music.mute(), !GetParam().on);
    EXPECT_TRUE(music.isPlaying()) << "muted music keeps its place";
    EXPECT_FLOAT_EQ(device->Volume(music.channel()), GetParam().on ? 1.0f : 0.0f)
        << "music switched off in an earlier run is not heard";
    const auto sounds = Events("sound");
    // The music is the only sound so far, so its event comes first and carries the mute state it
    // began with.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["source"], "SoundManager/Music");
    EXPECT_EQ(sounds[0]["muted"], !GetParam().on) << "muted before its first sample";

    // The settings panel stores the other state and asks the manager to apply it.
    prefs.SetInt("MUSIC_", GetParam().on ? 0 : 1);
    // The expectation flips with the stored value: a case that began on now expects mute. Playback
    // must go on either way.
    manager->UpdateMusic();
    EXPECT_EQ(music.mute(), GetParam().on);
    EXPECT_TRUE(music.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Stored, MusicSwitchTest, kSwitchCases, SwitchCaseName);

class SoundSwitchTest : public SoundSceneTest, public ::testing::WithParamInterface<SwitchCase> {};

// The effects source starts unmuted whatever is stored, and the switch is looked up when an effect
// is played.
TEST_P(SoundSwitchTest, ReadAgainBeforeEveryEffect) {
    if (GetParam().stored) {
        prefs.SetInt("SOUND_", *GetParam().stored);
    }
    Open("Menu");
    SoundManager& manager = *SoundManager::instance;
    engine::AudioSource& effects = *manager.SoundGame;
    EXPECT_FALSE(effects.mute()) << "applied with the next effect, not at creation";
    manager.PlaySound(3);
    EXPECT_EQ(effects.mute(), !GetParam().on);
    EXPECT_FLOAT_EQ(device->Volume(effects.channel()), GetParam().on ? 1.0f : 0.0f);
    EXPECT_FALSE(manager.BgMusic->mute()) << "the sound switch leaves the music alone";

    // The manager is not told of this change; the next PlaySound has to notice it by itself.
    prefs.SetInt("SOUND_", GetParam().on ? 0 : 1);
    manager.PlaySound(4);
    EXPECT_EQ(effects.mute(), GetParam().on);
    EXPECT_FLOAT_EQ(device->Volume(effects.channel()), GetParam().on ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Stored, SoundSwitchTest, kSwitchCases, SwitchCaseName);

TEST_F(SoundSceneTest, EachNumberPlaysItsEffectAndCutsThePrevious) {
    Open("Menu");
    SoundManager& manager = *SoundManager::instance;
    engine::AudioSource& effects = *manager.SoundGame;
    // The clip is compared both on the source and on the device's channel, so a clip that was set
    // but not started would fail.
    for (int type = 0; type < static_cast<int>(kEffects.size()); ++type) {
        manager.PlaySound(type);
        EXPECT_EQ(effects.clip().path(), kEffects[static_cast<size_t>(type)]);
        EXPECT_EQ(device->PlayingClip(effects.channel()), effects.clip().get()) << type;
        EXPECT_EQ(device->playingCount(), 2) << "the music and one effect, never two effects";
    }
    const auto sounds = Events("sound");
    // The first event belongs to the music, so effect i is found at i + 1.
    ASSERT_EQ(sounds.size(), 1 + kEffects.size());
    for (size_t i = 0; i < kEffects.size(); ++i) {
        EXPECT_EQ(sounds[i + 1]["clip"], kEffects[i]);
        EXPECT_EQ(sounds[i + 1]["source"], "SoundManager/Effects");
    }
}

TEST_F(SoundSceneTest, NumberWithoutAnEffectDoesNothing) {
    Open("Menu");
    SoundManager& manager = *SoundManager::instance;
    // Effect 2 is played first, so that there is a clip and a running channel which the wrong
    // numbers must leave alone.
    manager.PlaySound(2);
    // Switching sound off makes a stray read of the switch visible: it would mute the source and
    // add an event. The values tried are just below the range, just above it and far outside.
    prefs.SetInt("SOUND_", 0);
    const size_t before = events.size();
    for (int type : {-1, 5, 1000}) {
        manager.PlaySound(type);
        EXPECT_EQ(manager.SoundGame->clip().path(), kEffects[2]) << type;
        EXPECT_EQ(device->PlayingClip(manager.SoundGame->channel()),
                  manager.SoundGame->clip().get());
    }
    EXPECT_EQ(events.size(), before) << "no sound and no mute change";
}

// The Game scene brings a manager of its own. That copy must go, while the first keeps its music
// running without a gap.
TEST_F(SoundSceneTest, SecondManagerRemovesItselfAndTheFirstPlaysOn) {
    Open("Menu");
    SoundManager* first = SoundManager::instance.get();
    ASSERT_NE(first, nullptr);
    // The Ref turns false if the object is destroyed, so it can tell whether the first manager
    // lived through the load.
    engine::Ref<engine::GameObject> firstObject(&first->gameObject());
    engine::AudioSource& music = *first->BgMusic;
    // Channel and event count are noted before the load. A restart of the music, or a sound from
    // the copy, would change one of them or the playing count.
    const int musicChannel = music.channel();
    const size_t soundsBefore = Events("sound").size();

    world().LoadScene("Game");
    Step();  // the load happens at the end of this frame
    ASSERT_EQ(world().sceneName(), "Game");
    EXPECT_EQ(Managers().size(), 1u) << "the copy is gone before the new scene's first frame";
    Step(2);

    EXPECT_TRUE(firstObject) << "the first survived the scene load";
    EXPECT_EQ(SoundManager::instance.get(), first);
    EXPECT_EQ(Managers().size(), 1u);
    // Board present and Home gone show that the scenes really were exchanged, so the manager
    // outlived a true load.
    EXPECT_NE(world().Find("Board"), nullptr);
    EXPECT_EQ(world().Find("Home"), nullptr);
    // Without a break: same channel, same clip, never restarted, and the copy's music never
    // sounded over it.
    EXPECT_EQ(music.channel(), musicChannel);
    EXPECT_EQ(device->PlayingClip(musicChannel), music.clip().get());
    EXPECT_EQ(device->playingCount(), 1);
    EXPECT_EQ(Events("sound").size(), soundsBefore);

    world().LoadScene("Plain");
    // The first frame performs the load at its end and the second runs the new scene.
    Step(2);
    EXPECT_EQ(SoundManager::instance.get(), first) << "it survives a scene without a manager";
    // The surviving manager must still work: the music plus one effect gives two playing sounds.
    first->PlaySound(0);
    EXPECT_EQ(device->playingCount(), 2);
}

// The list holds four effects instead of five, which must stop the load with a ContentError rather
// than fail later at PlaySound(4).
TEST_F(SoundSceneTest, TooFewEffectsIsBadContent) {
    content.Write("scenes/Short.json",
                  R"({"objects": [)" +
                      sound_testing::SoundManagerObject(sound_testing::JsonList(
                          {kEffects[0], kEffects[1], kEffects[2], kEffects[3]})) +
                      "]}");
    try {
        engine::LoadSceneFile(assets, "scenes/Short.json", nullptr);
        ADD_FAILURE() << "a sound manager with four effects loaded";
    } catch (const engine::ContentError& e) {
        // The message has to name the scene file as well as the list and the count found, so an
        // author can trace the mistake.
        EXPECT_NE(std::string(e.what()).find("scenes/Short.json:"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("listSound needs the five numbered effects, found 4"),
                  std::string::npos)
            << e.what();
    }
}

// The press effect ------------------------------------------------------------------------------

class PressEffectTest : public SoundSceneTest {
  protected:
    // The pointer at screen (200, 100); a camera of 100 pixels a unit, looking from depth -10.
    void AddPointer() {
        // With these two functions screen (200, 100) becomes 200 / 100 - 1 = 1 and 100 / 100 = 1
        // at depth -10. The -1 keeps the world x different from a plain division, so a skipped
        // conversion would show.
        world().AddSystem(std::make_unique<game::ScreenPointer>(
            [] {
                return engine::Vec2{200, 100};
            },
            [](engine::Vec2 s) {
                return engine::Vec3{s.x / 100 - 1, s.y / 100, -10};
            }));
    }
    engine::GameObject* Press() const { return world_->Find("UI_Press"); }
    // Must be set after the scene is opened and before Press is called, as Press goes through this
    // pointer.
    engine::World* world_ = nullptr;
};

TEST_F(PressEffectTest, AppearsWherePointerTouchedAtDepthMinusTwoUnrotated) {
    AddPointer();
    Open("Menu");
    world_ = &world();
    SoundManager::instance->UI_Press_touch();
    engine::GameObject* press = Press();
    ASSERT_NE(press, nullptr);
    // x and y come from the pointer, while the camera's depth of -10 is replaced by -2.
    EXPECT_EQ(press->transform().position(), (engine::Vec3{1, 1, -2}));
    EXPECT_FLOAT_EQ(press->transform().rotation(), 0.0f) << "the template is turned; copies not";
    // The child sits at an offset of (0.5, 0.25) from the press at (1, 1). If the copy kept the
    // template's turn, this offset would be turned too.
    EXPECT_EQ(press->transform().Find("Look")->position(), (engine::Vec3{1.5f, 1.25f, -2}));
    EXPECT_EQ(press->transform().parent(), nullptr);

    // The sound begins with the first frame, so the source is checked after one Step.
    Step();
    auto* source = press->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(device->Volume(source->channel()), 1.0f);
}

class PressEffectSwitchTest : public PressEffectTest,
                              public ::testing::WithParamInterface<SwitchCase> {};

// The press effect has its own audio source, so muting the manager's effects source would not
// silence it.
TEST_P(PressEffectSwitchTest, IsSilentFromItsFirstFrameWhenSoundIsOff) {
    if (GetParam().stored) {
        prefs.SetInt("SOUND_", *GetParam().stored);
    }
    AddPointer();
    Open("Menu");
    world_ = &world();
    SoundManager::instance->UI_Press_touch();
    Step();
    auto* source = Press()->GetComponent<engine::AudioSource>();
    EXPECT_EQ(source->mute(), !GetParam().on);
    EXPECT_FLOAT_EQ(device->Volume(source->channel()), GetParam().on ? 1.0f : 0.0f);
    const auto sounds = Events("sound");
    // The press must be the second event, and its recorded mute state shows that the switch was
    // applied before the sound began.
    ASSERT_EQ(sounds.size(), 2u) << "the music, then the press";
    EXPECT_EQ(sounds[1]["clip"], "sounds/ui_press.wav");
    EXPECT_EQ(sounds[1]["muted"], !GetParam().on) << "never a sample at full volume";
}

INSTANTIATE_TEST_SUITE_P(Stored, PressEffectSwitchTest, kSwitchCases, SwitchCaseName);

TEST_F(PressEffectTest, NothingAppearsWithoutAPointer) {
    Open("Menu");
    world_ = &world();
    // The object count is compared as well as the name, so an effect created under another name
    // would also be noticed.
    const size_t objects = world().objectCount();
    SoundManager::instance->UI_Press_touch();
    EXPECT_EQ(Press(), nullptr);
    EXPECT_EQ(world().objectCount(), objects);
}

}  // namespace sound_manager_test
