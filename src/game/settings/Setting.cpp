/*
 * Runs the settings panel: a press on a switch or language button changes the preference store
 * first, and the widgets, sound player and texts are then updated from it. Start loads both
 * switches and measures each figure's "shoot", the time AnimMusic and AnimSound later wait.
 * ChooseLanguage stores the choice with its strings, then refreshes the scene texts, the switch
 * labels and the listeners. The child lookups at the top give null for a missing group or child,
 * and their callers then do nothing.
 */
#include "game/settings/Setting.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "game/content/FirstRun.h"
#include "game/content/PrefKeys.h"
#include "game/services/PanelShow.h"
#include "game/services/ProgressWrite.h"
#include "game/settings/DeviceLanguage.h"
#include "game/settings/MultiLangue.h"
#include "game/settings/SoundManager.h"

namespace game {

namespace {

constexpr int kFigureChild = 0;
constexpr int kSwitchChild = 2;

engine::GameObject* ChildOf(const engine::Ref<engine::GameObject>& group, int index) {
    // With three children, index 2 passes and index 3 gives null; the test has to come before
    // GetChild.
    if (!group || group->transform().childCount() <= index) {
        return nullptr;
    }
    return &group->transform().GetChild(index).gameObject();
}

engine::SkeletonAnimation* FigureOf(const engine::Ref<engine::GameObject>& group) {
    engine::GameObject* figure = ChildOf(group, kFigureChild);
    return figure != nullptr ? figure->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

float ShootLength(const engine::Ref<engine::GameObject>& group) {
    engine::SkeletonAnimation* figure = FigureOf(group);
    const engine::AnimationData* shoot =
        figure != nullptr ? figure->FindAnimation("shoot") : nullptr;
    // Zero when the figure or its clip is missing, so the routine goes to its rest animation after
    // a wait of zero seconds.
    return shoot != nullptr ? shoot->duration : 0.0f;
}

void SetFigureAnimation(const engine::Ref<engine::GameObject>& group, const std::string& name) {
    if (engine::SkeletonAnimation* figure = FigureOf(group)) {
        figure->SetAnimationName(name);
    }
}

// The settings panel sits below the menus, so it does without their widget helpers: the press
// effect, the text of a child 0 and the panel's "show" are these three.
void PressEffect() {
    if (SoundManager::instance) {
        SoundManager::instance->UI_Press_touch();
    }
}

void SetChildZeroText(engine::GameObject* object, const std::string& text) {
    if (object == nullptr || object->transform().childCount() == 0) {
        return;
    }
    if (auto* label = object->transform().GetChild(0).gameObject().GetComponent<engine::Text>()) {
        label->text = text;
    }
}

void ClosePanel(engine::GameObject& panel) {
    ShowPanel(&panel, panel.name(), false);
}

// The switch's picture and its translated "On" / "Off".
void ShowSwitch(engine::World& world, const engine::Ref<engine::GameObject>& group,
                const std::vector<engine::PictureRef>& icons, bool on) {
    engine::GameObject* toggle = ChildOf(group, kSwitchChild);
    if (toggle == nullptr) {
        return;
    }
    const size_t index = on ? 0 : 1;
    // An icon list too short for the index leaves the old picture in place, while the label below
    // still changes.
    if (auto* image = toggle->GetComponent<engine::Image>(); image && index < icons.size()) {
        image->picture = icons[index];
    }
    const std::string label = on ? world.prefs().GetString(kOnKey, kOnDefault)
                                 : world.prefs().GetString(kOffKey, kOffDefault);
    SetChildZeroText(toggle, label);
}

}  // namespace

void Setting::Start() {
    const engine::PrefStore& prefs = world().prefs();
    // Any stored value other than kSwitchOn counts as off; a key never stored takes the settings
    // default.
    musicOn = prefs.GetInt(kMusicKey, kMusicDefaultSettings) == kSwitchOn;
    soundOn = prefs.GetInt(kSoundKey, kSoundDefaultSettings) == kSwitchOn;
    ShowSwitch(world(), Musics, iconMusic, musicOn);
    ShowSwitch(world(), Sounds, iconSound, soundOn);
    musicShotTime = ShootLength(Musics);
    soundShotTime = ShootLength(Sounds);
}

void Setting::MusicClick() {
    musicOn = !musicOn;
    // Stored before UpdateMusic is called below, because the sound manager takes its mute state
    // from the store and not from musicOn.
    WriteProgress(world(), kMusicKey, musicOn ? kSwitchOn : kSwitchOff);
    StartRoutine(AnimMusic());
    ShowSwitch(world(), Musics, iconMusic, musicOn);
    PressEffect();
    if (SoundManager::instance) {
        SoundManager::instance->UpdateMusic();
    }
}

void Setting::SoundClick() {
    soundOn = !soundOn;
    WriteProgress(world(), kSoundKey, soundOn ? kSwitchOn : kSwitchOff);
    StartRoutine(AnimSound());
    ShowSwitch(world(), Sounds, iconSound, soundOn);
    PressEffect();
    if (SoundManager::instance) {
        SoundManager::instance->UpdatSound();
    }
}

void Setting::OkClick() {
    PressEffect();
    ClosePanel(gameObject());
}

void Setting::EnglishClick() {
    ChooseLanguage(false);
}

void Setting::VietnameseClick() {
    ChooseLanguage(true);
}

void Setting::ChooseLanguage(bool vietnamese) {
    engine::PrefStore& prefs = world().prefs();
    {
        // The choice and the texts of the language together: a game killed in between finds
        // both as they were.
        engine::PrefStore::Transaction choice = prefs.Begin();
        prefs.SetString(kLanguageKey, vietnamese ? kLanguageVietnamese : kLanguageEnglish);
        // Without the table the choice is still stored, and the refreshes below read whatever
        // strings the store already holds.
        if (_langueData) {
            CopyTranslations(prefs, _langueData->langs, vietnamese);
        }
        choice.Commit();
    }
    if (auto* language = world().GetSystem<DeviceLanguage>()) {
        language->Choose(vietnamese);
    }

    std::vector<MultiLangue*> texts;
    // Comes after the commit, since Refresh reads each text's key from the store.
    world().FindObjectsOfType(texts, true);
    for (MultiLangue* text : texts) {
        text->Refresh();
    }
    // Neither switch has changed; these calls renew the "On" and "Off" labels, whose strings
    // depend on the language.
    ShowSwitch(world(), Musics, iconMusic, musicOn);
    ShowSwitch(world(), Sounds, iconSound, soundOn);
    for (const auto& listener : langueListeners) {
        if (listener) {
            world().SendMessage(*listener, "RefreshLangue", {},
                                engine::SendMode::DontRequireReceiver);
        }
    }
    PressEffect();
}

engine::Routine Setting::AnimMusic() {
    SetFigureAnimation(Musics, "shoot");
    // Waits for the length measured in Start. The routine is suspended here, so MusicClick does
    // not wait for the figure to finish.
    co_await engine::Wait(musicShotTime);
    SetFigureAnimation(Musics, "stand");
}

engine::Routine Setting::AnimSound() {
    SetFigureAnimation(Sounds, "shoot");
    co_await engine::Wait(soundShotTime);
    // This figure rests in "animation", whereas the music figure rests in "stand".
    SetFigureAnimation(Sounds, "animation");
}

}  // namespace game
