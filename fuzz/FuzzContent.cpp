/*
 * Copies the source assets into a temporary folder named by process id and serves them to fuzz
 * targets through one asset store, built on first use. Each input is written there under a
 * numbered name, loaded by the caller, then handed back for deletion.
 */
#include "fuzz/FuzzContent.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/EngineTypes.h"
#include "game/GameTypes.h"

namespace fuzzing {

namespace {

constexpr long long kFuzzLoadsBetweenCacheClears = 200;

}  // namespace

FuzzContent& FuzzContent::Get() {
    static FuzzContent content;
    return content;
}

FuzzContent::FuzzContent() {
    namespace fs = std::filesystem;
    engine::RegisterEngineTypes(types_);
    game::RegisterGameTypes(types_);
    log_.SetEcho(false);
    root_ = (fs::temp_directory_path() / ("hedgerow-fuzz-content-" + std::to_string(::getpid())))
                .string();
    // A folder left under a reused process id would make the copy throw, as existing files are not
    // overwritten.
    fs::remove_all(root_);
    fs::copy(HEDGEROW_SOURCE_ASSETS, root_, fs::copy_options::recursive);
    assets_ = std::make_unique<engine::Assets>(root_, types_, log_);
    engine::RegisterEngineAssets(*assets_);
}

FuzzContent::~FuzzContent() {
    assets_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::string FuzzContent::WriteInput(const std::string& folder, const std::string& extension,
                                    const void* data, std::size_t size) {
    const std::string path = folder + "/fuzz-" + std::to_string(written_++) + extension;
    std::filesystem::create_directories(
        std::filesystem::path(assets_->FullPath(path)).parent_path());
    // The stream closes on return, so the bytes are flushed before the caller loads the path.
    std::ofstream out(assets_->FullPath(path), std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

void FuzzContent::DoneWith(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(assets_->FullPath(path), ec);
    // Only WriteInput advances the count: fuzz-199 leaves it at 200, so finishing that input
    // clears the cache and log.
    if (written_ % kFuzzLoadsBetweenCacheClears == 0) {
        assets_->Clear();
        log_.Clear();
    }
}

}  // namespace fuzzing
