// A whole battle as the balance runs play it: the real binary's run loop (app::Run), headless,
// autoplayed with a fixed seed, on the game's content, from the battle's first frame until the
// result panel has been shown. The time of one run is the wall time of its frame loop (loading
// the content and building the scene left out); the counter game_x_realtime is how many seconds
// of game clock pass per second of wall time, game_x_cpu the same per second of the game
// thread's processor time (steadier on a busy machine).
//
// The level is 8 (a five-row battle with a boss, one of the longest), or the one named by the
// environment variable HEDGEROW_BENCH_LEVEL; the content is the game's (HEDGEROW_SOURCE_ASSETS),
// or the folder named by HEDGEROW_BENCH_CONTENT.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Reflect.h"
#include "game/GameTypes.h"

namespace {

constexpr int kHeadlessBattleLevel = 8;
constexpr uint64_t kHeadlessBattleSeed = 1;

int HeadlessBattleLevel() {
    const char* level = std::getenv("HEDGEROW_BENCH_LEVEL");
    return level != nullptr && *level != '\0' ? std::atoi(level) : kHeadlessBattleLevel;
}

std::string HeadlessBattleContent() {
    const char* other = std::getenv("HEDGEROW_BENCH_CONTENT");
    return other != nullptr && *other != '\0' ? std::string(other) : HEDGEROW_SOURCE_ASSETS;
}

void BM_HeadlessBattle(benchmark::State& state) {
    engine::TypeRegistry types;
    engine::RegisterEngineTypes(types);
    game::RegisterGameTypes(types);
    engine::Log log;
    log.SetEcho(false);
    engine::Assets assets(HeadlessBattleContent(), types, log);
    engine::RegisterEngineAssets(assets);

    const std::string prefs = "/tmp/hedgerow-bench-battle-prefs.db";
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.level = HeadlessBattleLevel();
    options.seed = kHeadlessBattleSeed;
    options.seedGiven = true;
    options.prefs = prefs;
    options.screenshot = "/tmp/hedgerow-bench-battle-end.png";

    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        // Every run from a fresh save, as the balance runs play: without the pictures an earlier
        // run left rasterised beside it.
        unlink(prefs.c_str());
        std::filesystem::remove_all(prefs + ".pictures");
        app::RunStats stats;
        if (app::Run(options, types, assets, log, &stats) != 0) {
            state.SkipWithError("the battle did not run");
            break;
        }
        state.SetIterationTime(stats.loopSeconds);
        gameSeconds += stats.gameSeconds;
        wallSeconds += stats.loopSeconds;
        cpuSeconds += stats.loopCpuSeconds;
        frames += stats.frames;
    }
    unlink(prefs.c_str());
    std::filesystem::remove_all(prefs + ".pictures");
    unlink(options.screenshot.c_str());
    const double runs = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["level"] = static_cast<double>(*options.level);
    state.counters["game_seconds"] = gameSeconds / runs;
    state.counters["frames"] = static_cast<double>(frames) / runs;
    state.counters["game_x_realtime"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["game_x_cpu"] = cpuSeconds > 0.0 ? gameSeconds / cpuSeconds : 0.0;
    state.counters["frame_us"] =
        frames > 0 ? wallSeconds * 1.0e6 / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_HeadlessBattle)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
