// Cost of the preference store: a committed (synced) write, a read, and opening a filled store.
// Writes are I/O bound, so they are measured in wall-clock time.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// The write and read benchmarks cycle through this many keys, so the work is spread over several
// entries instead of hitting one.
constexpr int kPrefsBenchKeys = 64;

// A store file in a folder of its own, removed with this object.
class PrefsBenchFile {
  public:
    explicit PrefsBenchFile(const std::string& name)
        : dir_(fs::temp_directory_path() /
               ("hedgerow-prefs-bench-" + std::to_string(::getpid()) + "-" + name)) {
        // Clears what a run with the same process id may have left, so every benchmark begins with
        // no stored keys.
        fs::remove_all(dir_);
        log_.SetEcho(false);
    }
    // Two copies would share one folder, and the first to go would remove it under the other.
    PrefsBenchFile(const PrefsBenchFile&) = delete;
    PrefsBenchFile& operator=(const PrefsBenchFile&) = delete;
    ~PrefsBenchFile() {
        // A failed removal is ignored here, as a destructor must not throw.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The benchmarks declare the store after this object, so it is destroyed first, before its
    // folder is removed and before the log passed to it goes away.
    engine::PrefStore Open() { return engine::PrefStore::Open((dir_ / "prefs.db").string(), log_); }

  private:
    fs::path dir_;
    engine::Log log_;
};

std::vector<std::string> PrefsBenchKeyNames() {
    std::vector<std::string> keys;
    for (int i = 0; i < kPrefsBenchKeys; ++i) {
        keys.push_back("PlayerItem_" + std::to_string(i));
    }
    return keys;
}

void BM_PrefsCommittedIntWrite(benchmark::State& state) {
    PrefsBenchFile file("int-write");
    engine::PrefStore store = file.Open();
    const auto keys = PrefsBenchKeyNames();
    // Serves as both key index and stored number. Write 64 comes back to key 0 with 64 where 0 was
    // stored, so a key never gets the value it already holds.
    std::int32_t value = 0;
    for (auto _ : state) {
        // A new value each time, so every write reaches the disk.
        store.SetInt(keys[static_cast<std::size_t>(value) % keys.size()], value);
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsCommittedIntWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsCommittedStringWrite(benchmark::State& state) {
    PrefsBenchFile file("string-write");
    engine::PrefStore store = file.Open();
    const auto keys = PrefsBenchKeyNames();
    std::size_t n = 0;
    for (auto _ : state) {
        // The running number keeps each text new: with n at 70, key 6 gets "Shops Amount 70" in
        // place of "Shops Amount 6". Building the text is part of the timed work.
        store.SetString(keys[n % keys.size()], "Shops Amount " + std::to_string(n));
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsCommittedStringWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The home screen copies every translated text at each visit; mostly they are already stored.
void BM_PrefsRewriteOfHeldValue(benchmark::State& state) {
    PrefsBenchFile file("rewrite");
    engine::PrefStore store = file.Open();
    const auto keys = PrefsBenchKeyNames();
    // Stores the text under every key before timing, so each timed write below offers a value that
    // is already there.
    for (const auto& key : keys) {
        store.SetString(key, "Info: ");
    }
    std::size_t n = 0;
    for (auto _ : state) {
        store.SetString(keys[n++ % keys.size()], "Info: ");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsRewriteOfHeldValue)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsIntRead(benchmark::State& state) {
    PrefsBenchFile file("int-read");
    engine::PrefStore store = file.Open();
    const auto keys = PrefsBenchKeyNames();
    // Fills every key first, so the timed reads find a stored value and do not fall back to the
    // default.
    for (int i = 0; i < kPrefsBenchKeys; ++i) {
        store.SetInt(keys[static_cast<std::size_t>(i)], i);
    }
    std::size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[n++ % keys.size()], 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsIntRead)->Unit(benchmark::kMicrosecond);

void BM_PrefsStringRead(benchmark::State& state) {
    PrefsBenchFile file("string-read");
    engine::PrefStore store = file.Open();
    const auto keys = PrefsBenchKeyNames();
    for (const auto& key : keys) {
        // The two escapes are the UTF-8 bytes of one letter outside ASCII. A hex escape runs on as
        // long as hex digits follow, and the n ends it here. Adding the key makes each stored text
        // different.
        store.SetString(key, "Th\xc3\xb4ng tin: " + key);
    }
    std::size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetString(keys[n++ % keys.size()], "Info: "));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsStringRead)->Unit(benchmark::kMicrosecond);

void BM_PrefsAbsentKeyRead(benchmark::State& state) {
    PrefsBenchFile file("absent-read");
    engine::PrefStore store = file.Open();
    for (auto _ : state) {
        // Nothing was written to this new store, so every read takes the path of a missing key and
        // its default.
        benchmark::DoNotOptimize(store.GetInt("ShopItem_99", 1));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsAbsentKeyRead)->Unit(benchmark::kMicrosecond);

// Opening checks the whole file, so it grows with the number of stored keys (game start-up).
void BM_PrefsOpenFilledStore(benchmark::State& state) {
    PrefsBenchFile file("open");
    {
        // The inner block closes the filling store before the timed loop opens the same file.
        engine::PrefStore store = file.Open();
        for (int i = 0; i < state.range(0); ++i) {
            store.SetString("text " + std::to_string(i), "a translated text of some length");
        }
    }
    for (auto _ : state) {
        // The store lives for one iteration, so the time covers opening, one lookup and closing.
        // The key looked up is not among the "text" keys stored above.
        engine::PrefStore store = file.Open();
        benchmark::DoNotOptimize(store.HasKey("PlayerGold_"));
    }
}
BENCHMARK(BM_PrefsOpenFilledStore)
    ->Arg(100)
    ->Arg(1000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
