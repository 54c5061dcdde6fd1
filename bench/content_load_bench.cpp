// Cost of reading content as its size grows: parsing JSON with positions, loading a level table
// through the content loaders, and loading an input script. Each runs on generated text of 1 to
// 32 MB; the time per MB stays the same when loading is linear.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/Reflect.h"
#include "engine/input/InputScript.h"
#include "game/GameTypes.h"
#include "game/content/DataLevel.h"

namespace {

namespace fs = std::filesystem;

// Sizes here are counted in binary megabytes: the benchmark arguments are multiplied by this, and
// the per-MB figure is divided by it.
constexpr size_t kMegabyte = 1024 * 1024;

// A level table of about the given size: levels of 1000 spawns each.
std::string GeneratedLevelTable(size_t bytes) {
    std::string text = "{\n  \"levels\": [\n";
    int level = 0;
    // The size is checked only between levels, so the text runs past the request by up to about
    // one level. A level takes about 42 KB, so a request for 1 MB gives about 25 of them.
    while (text.size() < bytes) {
        text += level == 0 ? "" : ",\n";
        text +=
            "    {\n      \"id\": " + std::to_string(level + 1) +
            ",\n      \"NumberRow\": 5,\n      \"defaultMonter\": [],\n      \"listSwamp\": [\n";
        for (int i = 0; i < 1000; ++i) {
            // The values follow from the two counters, so the same size gives the same text in
            // every run. In the third level (level 2), spawn 3 gets monterId (2 + 3) % 4 = 1 and
            // lastTime 3.5. The last spawn gets no comma, since JSON allows none before the
            // closing bracket.
            text += "        {\"monterId\": " + std::to_string((level + i) % 4) +
                    ", \"lastTime\": " + std::to_string(i % 7) + ".5}" + (i < 999 ? ",\n" : "\n");
        }
        text += "      ]\n    }";
        ++level;
    }
    text += "\n  ]\n}\n";
    return text;
}

// An input script of about the given size: taps a tenth of a second apart.
std::string GeneratedInputScript(size_t bytes) {
    std::string text = "{\"actions\": [\n";
    // The entry number sets both time and place: entry 123 is a tap at t 12.3 on world point [6,
    // 3]. Times therefore rise through the script.
    for (int i = 0; text.size() < bytes; ++i) {
        text += i == 0 ? "" : ",\n";
        text += "  {\"t\": " + std::to_string(i / 10) + "." + std::to_string(i % 10) +
                ", \"tap\": {\"world\": [" + std::to_string(i % 9) + ", " + std::to_string(i % 5) +
                "]}}";
    }
    text += "\n]}\n";
    return text;
}

// A content folder of its own, removed with this object.
class BenchContentFolder {
  public:
    explicit BenchContentFolder(const std::string& name)
        : dir_(fs::temp_directory_path() /
               ("hedgerow-content-bench-" + std::to_string(::getpid()) + "-" + name)) {
        // Process ids are reused, so a folder of the same name may be left from a run that was cut
        // short. It is emptied first; a missing folder is no error here.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "tables");
    }
    // A copy would remove the folder while the other object still uses it.
    BenchContentFolder(const BenchContentFolder&) = delete;
    BenchContentFolder& operator=(const BenchContentFolder&) = delete;
    ~BenchContentFolder() {
        // The error code overload keeps a failed removal from throwing, which would end the
        // program when it leaves a destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Write(const std::string& path, const std::string& text) const {
        // The stream is a temporary, closed at the end of this statement, so the text is out of
        // its buffer before the path is returned. The parent folder must already exist, and the
        // constructor makes only "tables".
        std::ofstream(dir_ / path, std::ios::binary) << text;
        return (dir_ / path).string();
    }
    std::string root() const { return dir_.string(); }

  private:
    fs::path dir_;
};

// Takes the real text size, which is a little above the one asked for. The inverted rate is time
// over megabytes: 10 iterations of 2 MB in 0.4 s give 0.02 s per MB.
void ReportPerMegabyte(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / kMegabyte;
    // Seconds per MB: the figure that stays flat.
    state.counters["s_per_MB"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(bytes) / kMegabyte,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_JsonParseWithPositions(benchmark::State& state) {
    // Built before the loop, so generating the text is not timed.
    const std::string text = GeneratedLevelTable(static_cast<size_t>(state.range(0)) * kMegabyte);
    for (auto _ : state) {
        std::string error;
        auto doc = engine::JsonDocument::Parse(text, "tables/DataLevel.json", error);
        if (!doc) {
            state.SkipWithError(error.c_str());
            // SkipWithError does not leave the loop by itself, so the break is needed; it also
            // keeps the missing document from being used below.
            break;
        }
        benchmark::DoNotOptimize(doc->root().size());
    }
    ReportPerMegabyte(state, text.size());
}
BENCHMARK(BM_JsonParseWithPositions)
    ->RangeMultiplier(2)
    ->Range(1, 32)
    ->Unit(benchmark::kMillisecond);

void BM_LevelTableLoad(benchmark::State& state) {
    BenchContentFolder folder("levels");
    const std::string text = GeneratedLevelTable(static_cast<size_t>(state.range(0)) * kMegabyte);
    folder.Write("tables/DataLevel.json", text);
    engine::TypeRegistry types;
    engine::RegisterEngineTypes(types);
    game::RegisterGameTypes(types);
    engine::Log log;
    log.SetEcho(false);
    for (auto _ : state) {
        // A new Assets for each iteration, so nothing held by the object carries over from one
        // load to the next. Its construction and the registration below are part of the timed
        // work.
        engine::Assets assets(folder.root(), types, log);
        engine::RegisterEngineAssets(assets);
        std::string error;
        auto table = assets.TryLoad<game::DataLevel>("tables/DataLevel.json", error);
        if (!table) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(table->levels.size());
    }
    ReportPerMegabyte(state, text.size());
}
BENCHMARK(BM_LevelTableLoad)->RangeMultiplier(2)->Range(1, 32)->Unit(benchmark::kMillisecond);

void BM_InputScriptLoad(benchmark::State& state) {
    BenchContentFolder folder("script");
    const std::string text = GeneratedInputScript(static_cast<size_t>(state.range(0)) * kMegabyte);
    const std::string path = folder.Write("input.json", text);
    engine::TypeRegistry types;
    engine::RegisterEngineTypes(types);
    engine::Log log;
    log.SetEcho(false);
    // Unlike the level table benchmark, one Assets serves all iterations, so only the script load
    // itself is timed.
    engine::Assets assets(folder.root(), types, log);
    for (auto _ : state) {
        std::string error;
        auto script = engine::LoadInputScriptFile(path, types, assets, error);
        if (!script) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(script->actions.size());
    }
    ReportPerMegabyte(state, text.size());
}
BENCHMARK(BM_InputScriptLoad)->RangeMultiplier(2)->Range(1, 32)->Unit(benchmark::kMillisecond);

}  // namespace
