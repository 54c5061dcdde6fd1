#include "game/settings/DeviceLanguage.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/World.h"

namespace game {

bool DeviceLanguage::IsVietnamese(const engine::World& world) {
    if (const auto* language = world.GetSystem<DeviceLanguage>()) {
        return language->vietnamese();
    }
    return DeviceIsVietnamese();
}

bool DeviceLanguage::ChosenForRun(const engine::World& world) {
    const auto* language = world.GetSystem<DeviceLanguage>();
    return language != nullptr && language->chosenForRun();
}

bool DeviceLanguage::DeviceIsVietnamese() {
    // The first of these that is set and not empty names the language, as the C library reads it.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return std::string_view(value).starts_with("vi");
        }
    }
    return false;
}

}  // namespace game
