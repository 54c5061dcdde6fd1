// The preference store's file open. The input is a store file and the write-ahead log beside it:
// two bytes (little-endian) give the file's length, the file's bytes follow, the rest is the log.
// Whatever they hold, opening never crashes, a write is always readable back, a store that says
// it is persistent keeps the write across a reopen, and whatever is moved aside keeps the bytes
// it had.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// Stops the run with the broken promise named, for the finding's report.
void Require(bool condition, const char* promise) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}

void WriteFuzzFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string ReadFuzzFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path FuzzFolderPath() {
    return fs::temp_directory_path() / ("hedgerow-fuzz-prefs-" + std::to_string(::getpid()));
}

const fs::path& FuzzFolder() {
    static const fs::path folder = FuzzFolderPath();
    return folder;
}

// Built before the first input, so gone after the folder's own static: it names the folder anew.
struct RemoveFuzzFolder {
    ~RemoveFuzzFolder() {
        std::error_code ec;
        fs::remove_all(FuzzFolderPath(), ec);
    }
};
RemoveFuzzFolder removeFuzzFolderAtExit;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = FuzzFolder();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const fs::path path = folder / "prefs.db";

    std::size_t fileSize = 0;
    if (size >= 2) {
        fileSize = std::min<std::size_t>(size - 2, data[0] | (std::size_t{data[1]} << 8));
    }
    const std::uint8_t* file = data + std::min<std::size_t>(size, 2);
    const std::uint8_t* journal = file + fileSize;
    const std::size_t journalSize = size - std::min<std::size_t>(size, 2) - fileSize;
    WriteFuzzFile(path, file, fileSize);
    if (journalSize > 0) {
        WriteFuzzFile(path.string() + "-wal", journal, journalSize);
    }
    const std::string originalFile(reinterpret_cast<const char*>(file), fileSize);
    const std::string originalJournal(reinterpret_cast<const char*>(journal), journalSize);

    engine::Log log;
    log.SetEcho(false);
    bool persistent = false;
    {
        engine::PrefStore store = engine::PrefStore::Open(path.string(), log);
        (void)store.GetInt("PlayerGold_", 0);
        (void)store.GetString("Lock Text", "Lock");
        (void)store.HasKey("Unlock_Level");
        store.SetInt("fuzz_gold", 1234);
        store.SetString("fuzz_text", "text");
        Require(store.GetInt("fuzz_gold", 0) == 1234, "a written number reads back");
        Require(store.GetString("fuzz_text") == "text", "a written text reads back");
        persistent = store.IsPersistent();
    }

    if (fs::exists(folder / "prefs.db.corrupt-1")) {
        Require(ReadFuzzFile(folder / "prefs.db.corrupt-1") == originalFile,
                "the file moved aside keeps its bytes");
    }
    if (fs::exists(folder / "prefs.db-wal.corrupt-1")) {
        Require(ReadFuzzFile(folder / "prefs.db-wal.corrupt-1") == originalJournal,
                "the log moved aside keeps its bytes");
    }
    if (persistent) {
        engine::Log again;
        again.SetEcho(false);
        engine::PrefStore reopened = engine::PrefStore::Open(path.string(), again);
        Require(reopened.IsPersistent(), "a persistent store opens again as one");
        Require(reopened.GetInt("fuzz_gold", 0) == 1234, "a written number survives a reopen");
        Require(reopened.GetString("fuzz_text") == "text", "a written text survives a reopen");
    }
    return 0;
}
