/*
 * Registers the sound and settings components with the type registry, listing by text name the
 * fields and methods that can be reached that way. The strings are separate from the C++
 * identifiers, so renaming a member in code leaves its registered name as it was.
 */
#include "game/settings/SettingsSoundTypes.h"

#include "engine/data/Reflect.h"
#include "game/settings/MultiLangue.h"
#include "game/settings/Setting.h"
#include "game/settings/SoundFX.h"
#include "game/settings/SoundManager.h"

namespace game {

void RegisterSettingsSoundTypes(engine::TypeRegistry& types) {
    types.Component<SoundManager>("SoundManager")
        .Field("BgMusic", &SoundManager::BgMusic)
        .Field("MusicList", &SoundManager::MusicList)
        .Field("SoundGame", &SoundManager::SoundGame)
        .Field("listSound", &SoundManager::listSound)
        .Field("UI_Press", &SoundManager::UI_Press)
        .Field("refusedSound", &SoundManager::refusedSound)
        .AfterLoad([](SoundManager& manager, engine::LoadContext& ctx) {
            // Senders use the numbers 0..4 (victory, defeat, wave start, plant, monster).
            if (manager.listSound.size() < 5) {
                // A list of four fails with "found 4", while a longer one passes. Without this
                // check PlaySound would silently ignore a number past the end of the list.
                ctx.Fail("listSound needs the five numbered effects, found " +
                         std::to_string(manager.listSound.size()));
            }
        })
        .Method("PlaySound", &SoundManager::PlaySound)
        .Method("UI_Press_touch", &SoundManager::UI_Press_touch)
        .Method("UpdateMusic", &SoundManager::UpdateMusic)
        .Method("UpdatSound", &SoundManager::UpdatSound);
    types.Component<SoundFX>("SoundFX");
    // musicShotTime and soundShotTime are not registered, as Setting::Start sets them from the
    // figures' animations.
    types.Component<Setting>("Setting")
        .Field("Musics", &Setting::Musics)
        .Field("Sounds", &Setting::Sounds)
        .Field("iconMusic", &Setting::iconMusic)
        .Field("iconSound", &Setting::iconSound)
        .Field("musicOn", &Setting::musicOn)
        .Field("soundOn", &Setting::soundOn)
        .Field("_langueData", &Setting::_langueData)
        .Field("langueListeners", &Setting::langueListeners)
        .Method("MusicClick", &Setting::MusicClick)
        .Method("SoundClick", &Setting::SoundClick)
        .Method("OkClick", &Setting::OkClick)
        .Method("EnglishClick", &Setting::EnglishClick)
        .Method("VietnameseClick", &Setting::VietnameseClick);
    // Only the key is registered; authored_ is filled from the label when the component starts.
    types.Component<MultiLangue>("MultiLangue").Field("KeyLangue", &MultiLangue::KeyLangue);
}

}  // namespace game
