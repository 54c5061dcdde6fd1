#include "app/ContentCheckCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/ContentCheck.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// The first line of a cache file; a file of another layout never matches.
constexpr std::string_view kCacheHeader = "hedgerow content check 1";

// FNV-1a, 64 bits.
class Fnv1a {
  public:
    void Add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            hash_ = (hash_ ^ c) * 0x100000001b3ULL;
        }
    }
    void AddNumber(uint64_t value) {
        Add(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
    }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

  private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The binary's own file: its size and time stand for the rules it checks content by.
void AddBinary(Fnv1a& hash) {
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
            paths.push_back(fs::relative(it->path(), root, ec).generic_string());
        }
    }
    if (ec) {
        return {};  // an unreadable folder is never vouched for
    }
    std::sort(paths.begin(), paths.end());
    Fnv1a hash;
    hash.Add(root.string());
    AddBinary(hash);
    for (const std::string& path : paths) {
        std::ifstream in(root / path, std::ios::binary);
        if (!in) {
            return {};
        }
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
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
    std::ifstream in(file_, std::ios::binary);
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
    }
}

}  // namespace app
