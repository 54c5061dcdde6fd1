#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/AdNetworkSetup.h"
#include "app/ContentCheckCache.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameTypes.h"
#include "game/content/ContentRules.h"

namespace app {

namespace {

// The content folder: the one given, else "assets" beside the binary, else the source tree's.
std::string ContentFolder(const Options& options, const char* argv0) {
    if (!options.content.empty()) {
        return options.content;
    }
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) {
        exe = std::filesystem::path(argv0);
    }
    auto beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside / "tables", ec)) {
        return beside.string();
    }
    return HEDGEROW_SOURCE_ASSETS;
}

}  // namespace

int Main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "hedgerow: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }

    engine::TypeRegistry types;
    engine::RegisterEngineTypes(types);
    game::RegisterGameTypes(types);
    engine::Log log;
    engine::Assets assets(ContentFolder(*options, argv[0]), types, log);
    engine::RegisterEngineAssets(assets);
    game::RegisterContentRules(assets);

    // Play content that is known to be sound: bad content stops here, before anything runs.
    // --validate checks everything every time; a start to play may take the word of an earlier
    // check of exactly this content.
    const std::string problem =
        options->validate
            ? engine::CheckAllContent(assets)
            : ContentCheckCache(ContentCheckCache::BesideStore(options->prefs.empty()
                                                                   ? engine::DefaultPrefsPath()
                                                                   : options->prefs))
                  .Check(assets);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    if (!AdNetworkSettings(assets, options->ads, error) && !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (options->validate) {
        std::printf("Content in %s is sound.\n", assets.root().c_str());
        return 0;
    }
    // Content that only shows itself once it is played (a scene or template loaded by name, a
    // table a scene reads) ends the run with its file and place, never with an abort.
    try {
        return Run(*options, types, assets, log);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

}  // namespace app
