/*
 * Loads content by path under a root folder and keeps the results in a cache keyed by type and
 * path. LoadErased answers from the cache, or else runs the loader of the type, or fills a
 * registered record from JSON. Loaders come back into it for the content they refer to, and depth_
 * counts that nesting. New cache keys are also noted in loadedInTransaction_, from which
 * TryLoadErased takes back whatever a failed load had added.
 */
#include "engine/data/Assets.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Reflect.h"
#include "engine/platform/FileRead.h"

namespace engine {

namespace {
// Content paths use '/', never leave the content folder and have no "." or ".." parts.
bool AssetPathIsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size of the path, finds an empty part and refuses it. "a//b" fails the same way.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}
}  // namespace

Assets::Assets(std::string root, const TypeRegistry& types, Log& log)
    : root_(std::move(root)), types_(types), log_(log) {}

Assets::~Assets() = default;

void Assets::SetRoot(std::string root) {
    root_ = std::move(root);
    // Cached assets are keyed by paths relative to the root, so under a new root they would answer
    // for the wrong files. Assets still held elsewhere live on.
    Clear();
}

std::string Assets::FullPath(std::string_view path) const {
    return root_ + "/" + std::string(path);
}

bool Assets::Exists(std::string_view path) const {
    if (!AssetPathIsSafe(path)) {
        return false;
    }
    std::error_code ec;
    // The error_code form makes a failed file query count as "does not exist" instead of throwing.
    return std::filesystem::is_regular_file(FullPath(path), ec);
}

std::string Assets::WhyMissing(std::string_view path) const {
    const std::string quoted = "\"" + std::string(path) + "\"";
    // A path that breaks the rules is never looked up on disk; it is reported as a missing file.
    const std::string why = AssetPathIsSafe(path) ? WhyNotRegularFile(FullPath(path)) : "";
    return why.empty() ? "no such content file " + quoted
                       : "the content file " + quoted + " " + why;
}

void Assets::RegisterFolder(std::string folder, std::vector<std::string> extensions,
                            std::type_index type) {
    folders_.push_back({std::move(folder), std::move(extensions), type});
}

bool Assets::HasLoader(std::type_index type) const {
    return loaders_.count(type) > 0;
}

void Assets::Publish(std::type_index type, const std::string& path, std::shared_ptr<void> asset) {
    auto key = std::make_pair(type, path);
    // A key is noted only when it is new. A loader that publishes early and LoadErased publishing
    // its result afterwards give one note, and the later asset replaces the earlier.
    if (cache_.count(key) == 0) {
        loadedInTransaction_.push_back(key);
    }
    cache_[key] = std::move(asset);
}

JsonDocument Assets::ReadDocument(const std::string& path) const {
    std::string error;
    auto doc = JsonDocument::ParseFile(FullPath(path), path, error);
    if (!doc) {
        throw ContentError(error);
    }
    return std::move(*doc);
}

std::shared_ptr<void> Assets::LoadErased(std::type_index type, std::string_view pathView) {
    const std::string path(pathView);
    auto key = std::make_pair(type, path);
    // Also finds an asset published by a loader that is still running, which is what ends a circle
    // of references.
    if (auto it = cache_.find(key); it != cache_.end()) {
        return it->second;
    }
    if (!Exists(path)) {
        const std::string why = AssetPathIsSafe(path) ? WhyNotRegularFile(FullPath(path)) : "";
        throw ContentError(path + ": " + (why.empty() ? "no such content file" : why));
    }
    // Raised only after the checks that throw, and lowered on both ways out below, so depth_ is 0
    // again once the outermost load ends.
    ++depth_;
    try {
        std::shared_ptr<void> asset;
        // A registered loader takes precedence over the plain record of the same type.
        if (auto loader = loaders_.find(type); loader != loaders_.end()) {
            asset = loader->second(*this, path);
        } else if (const TypeInfo* record = types_.Find(type);
                   record != nullptr && !record->isComponent()) {
            // A content table: the file holds one record of its type.
            const JsonDocument doc = ReadDocument(path);
            // Tables are made by the registered type itself, so a default-constructible record.
            asset = record->createRecord();
            LoadContext ctx(doc, types_, *this);
            ctx.LoadRecord(asset.get(), type);
        } else {
            throw ContentError(path + ": nothing knows how to load this kind of content");
        }
        Publish(type, path, asset);
        --depth_;
        return asset;
    } catch (...) {
        --depth_;
        throw;
    }
}

std::shared_ptr<void> Assets::TryLoadErased(std::type_index type, std::string_view path,
                                            std::string& error) {
    // Marks where this load's keys begin, because a call from within a loader shares the list with
    // the outer load. With 3 keys noted before and 2 added by a load that fails, entries 3 and 4
    // are dropped and 0 to 2 stay.
    const size_t mark = loadedInTransaction_.size();
    try {
        auto asset = LoadErased(type, path);
        // Only the outermost success forgets the keys. A nested one keeps them, so that a failure
        // of the outer load can still take them back.
        if (depth_ == 0) {
            loadedInTransaction_.clear();
        }
        return asset;
    } catch (const ContentError& e) {
        // Nothing of a failed load stays: the next attempt reads the files again.
        for (size_t i = mark; i < loadedInTransaction_.size(); ++i) {
            cache_.erase(loadedInTransaction_[i]);
        }
        loadedInTransaction_.erase(loadedInTransaction_.begin() + static_cast<std::ptrdiff_t>(mark),
                                   loadedInTransaction_.end());
        error = e.what();
        return nullptr;
    }
}

void Assets::Clear() {
    cache_.clear();
    loadedInTransaction_.clear();
}

}  // namespace engine
