/*
 * Turns the command line into an Options value, or into one error message for the first argument
 * it can't accept. ParseOptions walks argv from left to right and compares each argument with the
 * known flags; number values go through two strict parsers that demand the whole text and leave
 * range errors to be reported by the caller. Parsing fills a local Options that is returned only
 * when the walk reaches the end, so a rejected command line yields no half-filled result. HelpText
 * describes the same flags by hand, so the two have to be changed together.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

// The longest run the clock options take: a day of the game's clock.
constexpr double kMaxRunSeconds = 86400.0;
// A frame step shorter than this makes a run crawl for nothing; longer than a second, the game's
// timers and physics step past what they are meant to see.
constexpr double kMinFixedStep = 1e-4;
constexpr double kMaxFixedStep = 1.0;
// The sides of a window or offscreen picture that the renderer is asked for.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;

// A finite number from `low` to `high`.
bool ParseDouble(const std::string& text, double& out, double low, double high) {
    char* end = nullptr;
    // strtod writes to out even when the range test below then fails, so out is only meaningful
    // after a true result. Text such as "inf", "nan" or "1e999" is parsed without complaint here
    // and is turned away by isfinite.
    out = std::strtod(text.c_str(), &end);
    // The empty test is needed because strtod leaves end at the start of an empty text, where it
    // already points at the terminator. With "1.5s", end stops at the "s" and the text is refused.
    return !text.empty() && end != nullptr && *end == '\0' && std::isfinite(out) && out >= low &&
           out <= high;
}

template <class Int>
bool ParseInteger(const std::string& text, Int& out) {
    // from_chars takes no leading spaces and no plus sign, and a minus only for signed types, so
    // "-1" fails for the unsigned seed. Too large a number gives an error code instead of
    // wrapping.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The pointer test refuses leftovers: "12x" parses as 12 with ptr at the "x", short of the
    // end.
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// The limits in this text are typed out, not taken from the constants above; changing
// kMinFixedStep, kMaxRunSeconds or a window side means editing it too. Spaces and line breaks
// inside the raw string are printed as they stand.
std::string HelpText() {
    return R"(hedgerow - a lane-defence game

Usage: hedgerow [options]

  --help                 show this text and exit
  --validate             check all content (tables, scenes, templates, pictures, figures,
                         animators, sounds) and exit 0 when it is sound, 1 otherwise
  --content DIR          the content folder (default: the assets folder of this build)
  --prefs FILE           the preference store (default: $XDG_DATA_HOME/hedgerow/prefs.db)
  --headless             no window and no sound device: render offscreen, fixed 1/60 s steps
  --window WxH           window size in pixels, each side 64 to 8192 (default 1280x720)
  --fixed-dt S           fixed frame step in seconds, 0.0001 to 1 (default: real time;
                         headless: 1/60)
  --seed N               seed of the game's random numbers
  --seconds S            stop after S seconds of the game clock (it runs on while the game is
                         paused), at most 86400
  --frames N             stop after N frames
  --scene NAME           start in scene NAME ("Loading", "Menu", "Level", "Game", "Finish";
                         default: the loading screen, or the battle with --level)
  --level N              play level N (1 is the first, up to the number of levels) and start in
                         the battle
  --input FILE           play the timed pointer actions of FILE (see docs/input.md)
  --record FILE          write the run's pointer input to FILE as an input script that replays
                         headless to the same trace (the run steps 1/60 s unless --fixed-dt)
  --autoplay             a bot plays through the real pointer input: from the loading screen
                         home, level select, the battle and on to the next level
  --autoplay-strategy S  how the bot plants: sound (default) or naive (any card it can pay,
                         on a random free cell, no magic: the floor of a level)
  --trace FILE           write the game's events to FILE as JSON lines (see docs/trace.md);
                         "-" writes them to standard output
  --screenshot FILE      save a PNG of the last frame
  --screenshot-at T FILE save a PNG of the first frame at or after T seconds of the clock (repeatable)
  --lang en|vi           the language to show for this run, over the one chosen in the settings
                         (default: the chosen one, else the system's language)
  --ads SETTINGS         the built-in ad network's behaviour over ads/AdNetwork.json, e.g.
                         fill=0,latency=0.2,fail-show=1,reward=5 (also $HEDGEROW_ADS)
)";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Takes the index by reference and moves it onto the value, so the loop's own increment then
    // lands on the next flag. The value isn't inspected: in "--content --headless" the folder
    // becomes "--headless".
    auto need = [&](int& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::optional<std::string> v;
        // Parsing goes on after this flag, so a bad argument later in the line still ends in an
        // error.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--validate") {
            o.validate = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-strategy") {
            if (!(v = need(i, a)) || !ParseAutoPlayStrategy(*v, o.autoplayStrategy)) {
                error = "--autoplay-strategy takes sound or naive";
                return std::nullopt;
            }
        } else if (a == "--content" || a == "--prefs" || a == "--scene" || a == "--input" ||
                   a == "--record" || a == "--trace" || a == "--screenshot" || a == "--lang" ||
                   a == "--ads") {
            if (!(v = need(i, a))) {
                return std::nullopt;
            }
            // Each branch is a string member of o, so the conditional yields a reference to the
            // field itself. The last branch catches whatever is left, here --screenshot; a flag
            // added to the condition above but not here would overwrite that path.
            std::string& target = a == "--content"  ? o.content
                                  : a == "--prefs"  ? o.prefs
                                  : a == "--scene"  ? o.scene
                                  : a == "--input"  ? o.input
                                  : a == "--record" ? o.record
                                  : a == "--trace"  ? o.trace
                                  : a == "--lang"   ? o.lang
                                  : a == "--ads"    ? o.ads
                                                    : o.screenshot;
            target = *v;
            if (a == "--lang" && o.lang != "en" && o.lang != "vi") {
                error = "--lang takes en or vi";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!(v = need(i, a))) {
                return std::nullopt;
            }
            // For "1280x720" the x is at 4, giving "1280" and "720". "800x600x2" splits at the
            // first x, and "600x2" then fails as a number.
            const size_t x = v->find('x');
            if (x == std::string::npos || !ParseInteger(v->substr(0, x), o.windowWidth) ||
                !ParseInteger(v->substr(x + 1), o.windowHeight) || o.windowWidth < kMinWindowSide ||
                o.windowHeight < kMinWindowSide || o.windowWidth > kMaxWindowSide ||
                o.windowHeight > kMaxWindowSide) {
                error = "--window takes WIDTHxHEIGHT with each side from " +
                        std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide) +
                        ", e.g. 1920x1080";
                return std::nullopt;
            }
            o.windowGiven = true;
        } else if (a == "--fixed-dt" || a == "--seconds") {
            if (!(v = need(i, a))) {
                return std::nullopt;
            }
            if (a == "--fixed-dt" && !ParseDouble(*v, o.fixedDt, kMinFixedStep, kMaxFixedStep)) {
                error = "--fixed-dt takes a step in seconds from 0.0001 to 1, e.g. 0.0166667";
                return std::nullopt;
            }
            if (a == "--seconds" && !ParseDouble(*v, o.seconds, 0.0, kMaxRunSeconds)) {
                error = "--seconds takes a number of seconds from 0 to 86400";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!(v = need(i, a)) || !ParseInteger(*v, o.seed)) {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
            // Seed 0 is both the default and a valid choice, so only this flag tells them apart.
            o.seedGiven = true;
        } else if (a == "--frames") {
            if (!(v = need(i, a)) || !ParseInteger(*v, o.frames) || o.frames < 0) {
                error = "--frames takes a whole number";
                return std::nullopt;
            }
        } else if (a == "--level") {
            int level = 0;
            if (!(v = need(i, a)) || !ParseInteger(*v, level) || level < 1) {
                error = "--level takes a level number from 1";
                return std::nullopt;
            }
            // Only the lower bound is checked here, as the number of levels isn't known to the
            // parser.
            o.level = level;
        } else if (a == "--screenshot-at") {
            // Two values follow this flag, so need, which fetches one, isn't used. With i at 1,
            // argc must be at least 4.
            if (i + 2 >= argc) {
                error = "--screenshot-at takes a time and a file";
                return std::nullopt;
            }
            TimedScreenshot shot;
            if (!ParseDouble(argv[i + 1], shot.at, 0.0, kMaxRunSeconds)) {
                error = "--screenshot-at takes a time in seconds from 0 to 86400 first";
                return std::nullopt;
            }
            shot.path = argv[i + 2];
            i += 2;
            // Repeats add up in command-line order, not sorted by time, whereas a repeated
            // single-value flag keeps its last value.
            o.screenshotsAt.push_back(shot);
        } else {
            // Flags are compared whole, so "--seed=5" ends up here, as does a stray word without
            // dashes.
            error = "unknown option " + a + " (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
