#pragma once

#include <string>

namespace engine {
class Assets;
}

namespace app {

// The check of all content is the slowest part of a start. A check that found the content sound
// is remembered in a small file beside the save, under a fingerprint of every file of the
// content folder (paths and bytes) and of the binary doing the check. A start whose fingerprint
// matches skips the check; any change to the content or the binary checks again. A missing,
// corrupt or unwritable cache file only means checking every time.
class ContentCheckCache {
  public:
    explicit ContentCheckCache(std::string file) : file_(std::move(file)) {}

    // The cache file beside a preference store file.
    static std::string BesideStore(const std::string& prefsPath);

    // The content's first problem ("" when sound), checking only when the cache does not
    // already vouch for exactly this content.
    std::string Check(engine::Assets& assets) const;

    // The fingerprint of a content folder as this binary sees it.
    static std::string Fingerprint(const std::string& contentRoot);

    // Whether the cache file holds this fingerprint; keeping one replaces the file whole.
    bool Vouches(const std::string& fingerprint) const;
    void Remember(const std::string& fingerprint) const;

  private:
    std::string file_;
};

}  // namespace app
