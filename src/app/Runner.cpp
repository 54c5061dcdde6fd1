#include "app/Runner.h"

#include <cstdio>
#include <memory>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectTree.h"
#include "engine/prefs/PrefStore.h"

namespace app {

int Run(const Options& options, const engine::TypeRegistry& types, engine::Assets& assets,
        engine::Log& log) {
    engine::Trace trace;
    if (!options.trace.empty() && !trace.Open(options.trace)) {
        std::fprintf(stderr, "hedgerow: cannot write the trace %s\n", options.trace.c_str());
        return 2;
    }
    log.AddListener([&trace](std::string_view line) {
        if (trace.enabled()) {
            trace.Emit("log", {{"line", std::string(line)}});
        }
    });
    engine::PrefStore prefs = engine::PrefStore::Open(
        options.prefs.empty() ? engine::DefaultPrefsPath() : options.prefs, log);

    engine::World world(engine::WorldContext{types, assets, log, trace, &prefs});
    if (options.seedGiven) {
        world.random().Seed(options.seed);
    }
    const bool headless = options.headless;
    world.time().SetFixedStep(options.fixedDt > 0 ? options.fixedDt
                                                  : (headless ? 1.0 / 60.0 : 0.0));

    engine::FileSceneSource scenes(assets);
    world.SetSceneSource(&scenes);
    const std::string first = options.scene.empty() ? "Game" : options.scene;
    if (!world.LoadSceneNow(first)) {
        std::fprintf(stderr, "hedgerow: there is no scene \"%s\"\n", first.c_str());
        return 2;
    }
    const double seconds = options.seconds > 0 ? options.seconds : (headless ? 10.0 : 0.0);
    while ((seconds <= 0 || world.time().time() < seconds) &&
           (options.frames <= 0 || world.frame() < options.frames)) {
        world.Step(1.0 / 60.0);
    }
    trace.Flush();
    return 0;
}

}  // namespace app
