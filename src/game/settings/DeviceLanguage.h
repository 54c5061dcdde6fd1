#pragma once

#include <optional>

#include "engine/core/WorldSystem.h"

namespace engine {
class World;
}

namespace game {

// The device's system language, as far as the game cares: Vietnamese or any other. The app
// installs it with the language of the run (a choice on the command line wins over the device);
// a world without it asks the device.
class DeviceLanguage : public engine::WorldSystem {
  public:
    explicit DeviceLanguage(bool vietnamese, bool chosenForRun = false)
        : vietnamese_(vietnamese), chosenForRun_(chosenForRun) {}

    bool vietnamese() const { return vietnamese_; }
    // True when the command line chose the language: it then wins over the one the player
    // stored, for this run only.
    bool chosenForRun() const { return chosenForRun_; }
    // The player switched the language in the settings panel: the rest of the run shows it.
    void Choose(bool vietnamese) {
        vietnamese_ = vietnamese;
        chosenForRun_ = false;
    }

    // The language of the world's run, else the device's.
    static bool IsVietnamese(const engine::World& world);
    static bool ChosenForRun(const engine::World& world);
    // True when the device's locale (LC_ALL, LC_MESSAGES or LANG) names Vietnamese.
    static bool DeviceIsVietnamese();

  private:
    bool vietnamese_ = false;
    bool chosenForRun_ = false;
};

}  // namespace game
