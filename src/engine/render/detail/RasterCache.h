#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Picture.h"
#include "engine/render/detail/SdlHandles.h"

namespace engine {

// SVG pictures rasterised once are kept in a folder, so that a later start draws them from their
// pixels instead of rasterising them again (the lawn's backdrop takes longer to rasterise than
// everything else of a start together). An entry is found by the picture's bytes, the size it
// was rasterised for and the rasteriser's version, so a changed picture or library is rasterised
// afresh; an entry that is damaged in any way is too. Entries are written by one thread beside
// the run, off the frame that rasterised the picture; the folder is kept under a size by letting
// the entries used least recently go. Without a folder (or one that cannot be written) nothing
// is kept.
class RasterCache {
  public:
    // Smaller pictures are rasterised about as fast as they are read back.
    static constexpr int64_t kSmallestKeptPixels = 128 * 128;
    static constexpr int64_t kDefaultFolderBytes = 48 << 20;

    explicit RasterCache(std::string folder, int64_t maxFolderBytes = kDefaultFolderBytes);
    ~RasterCache();  // waits for the writes under way
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    bool enabled() const { return !folder_.empty(); }
    static bool WorthKeeping(int width, int height);
    // The largest side of pixels read back.
    static constexpr int kLargestSide = 16384;

    // The kept pixels of the picture rasterised for this size; null when none are kept (or they
    // are damaged). The pixels may differ in size from the one asked for by the rounding of the
    // rasteriser.
    SurfacePtr Load(const Picture& picture, int width, int height);
    // Keeps a copy of the pixels the picture was rasterised to for this size (written in the
    // background).
    void Store(const Picture& picture, int width, int height, const SDL_Surface& pixels);
    // Waits until every Store so far is on disk.
    void Flush();

    // The file an entry is kept in.
    std::string EntryPath(const Picture& picture, int width, int height) const;

    int loadCount() const { return loadCount_; }
    int storeCount() const { return storeCount_; }

  private:
    struct Writer;

    std::string folder_;
    int64_t maxFolderBytes_;
    std::unique_ptr<Writer> writer_;  // started by the first Store
    int loadCount_ = 0;
    int storeCount_ = 0;
};

}  // namespace engine
