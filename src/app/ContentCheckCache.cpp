#include "app/ContentCheckCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/ContentCheck.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/PersistentFiles.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// The first line of a cache file; a file of another layout never matches.
constexpr std::string_view kCacheHeader = "hedgerow content check 2";

// A 64-bit hash taking eight bytes a step. Each step is a one-to-one function of the state for
// given bytes and of the bytes for a given state, so changing any byte changes the result.
class ContentHash {
  public:
    void Add(std::string_view bytes) {
        size_t at = 0;
        for (; at + 8 <= bytes.size(); at += 8) {
            uint64_t word;
            std::memcpy(&word, bytes.data() + at, 8);
            Step(word);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
        Step(tail ^ (uint64_t{bytes.size() - at} << 56));
    }
    void AddNumber(uint64_t value) { Step(value); }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

  private:
    void Step(uint64_t word) {
        hash_ = (hash_ ^ word) * 0x9e3779b97f4a7c15ULL;
        hash_ ^= hash_ >> 29;
    }
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The whole file into bytes; false when it cannot be read or is longer than any content file
// the game would load (which the check then reports itself).
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::string why;
    return engine::ReadRegularFile(path, engine::kMaxContentFileBytes, bytes, why);
}

// The binary's own file: its size and time stand for the rules it checks content by.
void AddBinary(ContentHash& hash) {
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) {
        return;
    }
    hash.Add(exe.string());
    hash.AddNumber(static_cast<uint64_t>(fs::file_size(exe, ec)));
    hash.AddNumber(static_cast<uint64_t>(fs::last_write_time(exe, ec).time_since_epoch().count()));
}

}  // namespace

std::string ContentCheckCache::BesideStore(const std::string& prefsPath) {
    return prefsPath + ".content-check";
}

std::string ContentCheckCache::Fingerprint(const std::string& contentRoot) {
    std::error_code ec;
    const fs::path root = fs::absolute(contentRoot, ec).lexically_normal();
    std::vector<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            // Lexically: the iterator's paths all start with the root, and resolving links
            // would cost a system call for every part of every path.
            paths.push_back(it->path().lexically_relative(root).generic_string());
        }
    }
    if (ec) {
        return {};  // an unreadable folder is never vouched for
    }
    std::sort(paths.begin(), paths.end());
    ContentHash hash;
    hash.Add(root.string());
    AddBinary(hash);
    std::string bytes;
    for (const std::string& path : paths) {
        if (!ReadWholeFile((root / path).string(), bytes)) {
            return {};
        }
        hash.Add(path);
        hash.AddNumber(bytes.size());
        hash.Add(bytes);
    }
    hash.AddNumber(paths.size());
    return hash.Hex();
}

std::string ContentCheckCache::Check(engine::Assets& assets) const {
    const std::string fingerprint = Fingerprint(assets.root());
    if (!fingerprint.empty() && Vouches(fingerprint)) {
        return {};
    }
    std::string problem = engine::CheckAllContent(assets);
    if (problem.empty() && !fingerprint.empty()) {
        Remember(fingerprint);
    }
    return problem;
}

bool ContentCheckCache::Vouches(const std::string& fingerprint) const {
    // The cache is two short lines: anything longer, or not a regular file, vouches for nothing.
    constexpr size_t kMaxCacheBytes = 4096;
    std::string bytes;
    std::string why;
    if (!engine::ReadRegularFile(file_, kMaxCacheBytes, bytes, why)) {
        return false;
    }
    std::istringstream in(bytes);
    std::string header;
    std::string kept;
    if (!std::getline(in, header) || !std::getline(in, kept)) {
        return false;
    }
    return header == kCacheHeader && kept == fingerprint;
}

void ContentCheckCache::Remember(const std::string& fingerprint) const {
    // Written beside the cache under a name of this process and renamed over it, so a reader
    // never sees half a file and two starts at once cannot mix their lines.
    std::error_code ec;
    const fs::path target(file_);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
    }
    const std::string temporary = file_ + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << kCacheHeader << '\n' << fingerprint << '\n';
        if (!out.flush()) {
            out.close();
            fs::remove(temporary, ec);
            return;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return;
    }
    engine::SyncPersistentFiles();
}

}  // namespace app
