#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayerNaive.h"

namespace app {

struct TimedScreenshot {
    double at = 0.0;  // seconds of the game clock (unscaled) since the start
    std::string path;
};

// The command line of the hedgerow binary.
struct Options {
    bool help = false;
    bool validate = false;
    bool headless = false;
    bool autoplay = false;
    AutoPlayStrategy autoplayStrategy = AutoPlayStrategy::Sound;
    std::string content;  // the content folder; empty: the one next to the binary or the source's
    std::string prefs;    // the preference store file; empty: the user's data folder
    int windowWidth = 1280;
    int windowHeight = 720;
    double fixedDt = 0.0;  // 0: real frame times (headless runs default to 1/60)
    uint64_t seed = 0;
    bool seedGiven = false;
    double seconds = 0.0;  // 0: run until quit (headless runs default to a battle's length)
    int64_t frames = 0;
    std::string scene;
    std::optional<int> level;
    std::string input;
    std::string record;  // the input script the run's pointer input is written to
    bool windowGiven = false;
    std::string trace;
    std::string screenshot;
    std::vector<TimedScreenshot> screenshotsAt;
    std::string lang;  // "en" or "vi"; empty: the system's language
    std::string ads;   // settings of the built-in ad network over those of the content
};

// Parses argv. On a bad command line returns nothing and sets error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
std::string HelpText();

}  // namespace app
