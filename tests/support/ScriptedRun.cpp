/*
 * Builds JSON scripts of taps and reads integers back from a preference store file.
 */
#include "support/ScriptedRun.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace testing_support {

using nlohmann::json;

json Tap(const std::string& target, const char* when, json at, const char* scene) {
    // when is the key itself: Tap("A", "t", 2.5) gives {"t": 2.5, "tap": {"target": "A"}}.
    json action = {{when, at}, {"tap", {{"target", target}}}};
    if (scene != nullptr) {
        action["scene"] = scene;
    }
    return action;
}

json BattleStart() {
    json actions = json::array();
    // The cards are tapped at 1.0, 1.25, 1.5, 1.75 and 2.0, ahead of the play button at 2.5.
    for (int id = 0; id < 5; ++id) {
        actions.push_back(Tap("Canvas/Table/Board/Plants/PlantCard" + std::to_string(id), "t",
                              1.0 + 0.25 * id, id == 0 ? "Game" : nullptr));
    }
    actions.push_back(Tap("Canvas/Table/Board/PlayButton", "t", 2.5));
    return actions;
}

void WriteScript(const std::string& path, const json& actions) {
    std::ofstream(path) << json{{"pointer", "touch"}, {"actions", actions}}.dump(1);
}

int Stored(const std::string& save, const std::string& key) {
    engine::Log log;
    engine::PrefStore prefs = engine::PrefStore::Open(save, log);
    // A result of -999 stands for a key that is not stored.
    return prefs.GetInt(key, -999);
}

}  // namespace testing_support
