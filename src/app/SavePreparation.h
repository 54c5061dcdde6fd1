#pragma once

namespace engine {
class Assets;
class PrefStore;
}  // namespace engine

namespace app {

// The game starts straight in a battle until the home screen exists, so the app prepares the
// save the way the home screen does each time it opens: the first-run values of every absent
// progress key, and the texts of the chosen language. Reads the magic item and translation
// tables from the content.
void PrepareSaveLikeTheHomeScreen(engine::PrefStore& prefs, engine::Assets& assets,
                                  bool vietnamese);

// True when the device's language (LC_ALL, LC_MESSAGES or LANG) is Vietnamese.
bool DeviceLanguageIsVietnamese();

}  // namespace app
