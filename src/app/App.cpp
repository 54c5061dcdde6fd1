#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AdNetworkSetup.h"
#include "app/ContentCheckCache.h"
#include "app/Options.h"
#include "app/RunSession.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/Reflect.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/FrameLoop.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameTypes.h"
#include "game/bosses/BossContentRules.h"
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

// Everything the game's run uses, owned by the frame loop's callables: in the browser the frames
// go on after Main has returned.
struct RunningGame {
    engine::TypeRegistry types;
    engine::Log log;
    std::optional<engine::Assets> assets;
    std::unique_ptr<RunSession> session;
    int exitCode = 0;
};

// Content that only shows itself once it is played (a scene or template loaded by name, a table a
// scene reads) ends the run with its file and place, never with an abort.
void EndOnContentError(RunningGame& running, const engine::ContentError& error) {
    running.session.reset();
    std::fprintf(stderr, "%s\n", error.what());
    running.exitCode = 1;
}

bool PlayFrame(RunningGame& running) {
    if (!running.session) {
        return false;
    }
    try {
        return running.session->Frame();
    } catch (const engine::ContentError& e) {
        EndOnContentError(running, e);
        return false;
    }
}

// After the last frame. Natively Main returns the exit code; in the browser nobody is left to
// take it, so a failure is said on stderr (the page's console) and the program ends there, which
// the page shows.
void FinishRun(RunningGame& running) {
    if (running.session) {
        try {
            running.exitCode = running.session->Finish();
        } catch (const engine::ContentError& e) {
            EndOnContentError(running, e);
        }
    }
    running.session.reset();
    running.assets.reset();
    if (!engine::FrameLoopBlocks()) {
        if (running.exitCode != 0) {
            std::fprintf(stderr, "hedgerow: exited with %d\n", running.exitCode);
        }
        engine::EndProgram(running.exitCode);
    }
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

    const std::string prefsPath =
        options->prefs.empty() ? engine::DefaultPrefsPath() : options->prefs;
    // A FIFO or a device is no save: refused before anything would wait on it or write the
    // store's journal and caches beside it.
    if (const std::string why = engine::WhyNotRegularFile(prefsPath);
        !options->validate && !why.empty()) {
        std::fprintf(stderr, "hedgerow: the preference store %s %s\n", prefsPath.c_str(),
                     why.c_str());
        return 2;
    }

    auto running = std::make_shared<RunningGame>();
    engine::TypeRegistry& types = running->types;
    engine::RegisterEngineTypes(types);
    game::RegisterGameTypes(types);
    engine::Log& log = running->log;
    engine::Assets& assets = running->assets.emplace(ContentFolder(*options, argv[0]), types, log);
    engine::RegisterEngineAssets(assets);
    game::RegisterContentRules(assets);
    game::RegisterBossContentRules(assets);

    // Play content that is known to be sound: bad content stops here, before anything runs.
    // --validate checks everything every time; a start to play may take the word of an earlier
    // check of exactly this content.
    const std::string problem =
        options->validate
            ? engine::CheckAllContent(assets)
            : ContentCheckCache(ContentCheckCache::BesideStore(prefsPath)).Check(assets);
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
    try {
        running->session = std::make_unique<RunSession>(*options, types, assets, log);
        if (const int refused = running->session->Start(); refused != 0) {
            return refused;
        }
    } catch (const engine::ContentError& e) {
        EndOnContentError(*running, e);
        return running->exitCode;
    }
    const engine::FrameLoopOptions pacing = running->session->frameLoopOptions();
    engine::RunFrameLoop([running] { return PlayFrame(*running); },
                         [running] { FinishRun(*running); }, pacing);
    // In the browser the frames have only begun: the page goes on calling them.
    return engine::FrameLoopBlocks() ? running->exitCode : 0;
}

}  // namespace app
