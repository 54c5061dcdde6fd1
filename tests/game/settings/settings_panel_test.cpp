/*
 * Drives the settings panel of the home screen by clicks and checks what it stores, shows and
 * mutes. A test first sets the preferences or the language, then calls OpenHome so that the scene
 * starts from them, and then clicks. The fixture's helpers turn a group name, "Musics" or
 * "Sounds", into object paths and look the object up again on each call, so they stay correct when
 * a test opens the scene several times.
 */
#include <string>

#include "../menus/menu_scene_fixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "game/settings/Setting.h"
#include "game/settings/SoundManager.h"

namespace {

using menu_testing::MenuSceneTest;

// The settings panel of the home screen as shipped.
class SettingsPanelTest : public MenuSceneTest {
  protected:
    void OpenHome() { OpenAndStep("Menu"); }
    game::Setting& Panel() { return *Object("Popups/Setting").GetComponent<game::Setting>(); }
    // The other helpers build on this path, so "Musics" gives "Popups/Setting/Musics/Switch" and
    // its text sits in the "State" child below.
    std::string Switch(const std::string& group) { return "Popups/Setting/" + group + "/Switch"; }
    std::string StateText(const std::string& group) { return TextOf(Switch(group) + "/State"); }
    std::string Picture(const std::string& group) {
        return Object(Switch(group)).GetComponent<engine::Image>()->picture.path();
    }
    engine::SkeletonAnimation& Figure(const std::string& group) {
        return *Object("Popups/Setting/" + group + "/Figure")
                    .GetComponent<engine::SkeletonAnimation>();
    }
    // Takes the scene path of the object holding the audio source, such as "Sound/Music", not a
    // group name.
    bool Muted(const std::string& source) {
        return Object(source).GetComponent<engine::AudioSource>()->mute();
    }
};

// Runs four stored values for both groups. Only 1 counts as on, with an absent key treated as 1; a
// stray 2 shows as off, and pressing then stores 1 rather than 0.
TEST_F(SettingsPanelTest, ShowsTheStoredSwitchesAndInvertsThemAtOnce) {
    struct Case {
        int stored;  // -1: absent (the home screen then stores 1)
        bool shownOn;
        int storedAfterPress;
    };
    for (const char* group : {"Musics", "Sounds"}) {
        const std::string key = std::string(group) == "Musics" ? "MUSIC_" : "SOUND_";
        const std::string source = std::string(group) == "Musics" ? "Sound/Music" : "Sound/Effects";
        const std::string on = std::string(group) == "Musics" ? "MusicClick" : "SoundClick";
        for (const Case& c :
             {Case{-1, true, 0}, Case{1, true, 0}, Case{0, false, 1}, Case{2, false, 1}}) {
            SCOPED_TRACE(std::string(group) + " " + std::to_string(c.stored));
            // The press of the previous case has written the key, so it must be cleared or the
            // "absent" case would read that old value.
            t.prefs.DeleteAll();
            if (c.stored >= 0) {
                t.prefs.SetInt(key, c.stored);
            }
            // The scene is opened anew after the preference is set, so that the panel shows this
            // case's value.
            OpenHome();
            EXPECT_EQ(StateText(group), c.shownOn ? "On" : "Off");
            EXPECT_EQ(Picture(group),
                      c.shownOn ? "pictures/ui/switch_on.svg" : "pictures/ui/switch_off.svg");
            // The press count is compared as a difference, so presses made by earlier cases do not
            // matter.
            const int presses = Presses();
            Click(Switch(group));
            EXPECT_EQ(Int(key), c.storedAfterPress);
            EXPECT_EQ(StateText(group), c.shownOn ? "Off" : "On");
            // The source is checked right after the click with no frame stepped in between: stored
            // 0 becomes 1 and unmutes, stored 1 becomes 0 and mutes.
            EXPECT_EQ(Muted(source), c.storedAfterPress != 1) << "applied at once";
            EXPECT_EQ(Presses(), presses + 1);
        }
    }
}

// With music stored as 0 and sound left absent, one opening shows both words: the Vietnamese for
// "off" and for "on".
TEST_F(SettingsPanelTest, TheSwitchTextsAreTranslated) {
    UseLanguage(true);
    t.prefs.SetInt("MUSIC_", 0);
    OpenHome();
    EXPECT_EQ(StateText("Musics"), "Tắt");
    EXPECT_EQ(StateText("Sounds"), "Bật");
}

TEST_F(SettingsPanelTest, EachFigureShootsThenReturnsToItsOwnAnimation) {
    OpenHome();
    game::Setting& panel = Panel();
    // Both times must be positive, otherwise the look at half the shot below would prove nothing.
    EXPECT_GT(panel.musicShotTime, 0.0f);
    EXPECT_GT(panel.soundShotTime, 0.0f);
    struct Case {
        const char* group;
        const char* rest;
        float shot;
    };
    // The two figures rest on different animations, so a shared hard-coded name would fail one of
    // the cases.
    for (const Case& c : {Case{"Musics", "stand", panel.musicShotTime},
                          Case{"Sounds", "animation", panel.soundShotTime}}) {
        SCOPED_TRACE(c.group);
        Click(Switch(c.group));
        EXPECT_EQ(Figure(c.group).animationName(), "shoot");
        t.StepSeconds(c.shot * 0.5);
        EXPECT_EQ(Figure(c.group).animationName(), "shoot");
        // The second half of the shot plus a 0.05 s margin, so that rounding to whole frames
        // cannot end the wait too early. A shot of 1 s would be checked at 0.5 s and at 1.05 s.
        t.StepSeconds(c.shot * 0.5 + 0.05);
        EXPECT_EQ(Figure(c.group).animationName(), c.rest);
    }
}

TEST_F(SettingsPanelTest, OkClosesThePanel) {
    OpenHome();
    Click("Canvas/SettingButton");
    // Checked before pressing OK, since a panel that never opened would also pass the last line.
    EXPECT_TRUE(ShowBool("Popups/Setting"));
    Click("Popups/Setting/OK");
    EXPECT_FALSE(ShowBool("Popups/Setting"));
}

}  // namespace
