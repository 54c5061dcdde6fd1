#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"
#include "engine/render/detail/RasterCache.h"
#include "engine/render/detail/SdlHandles.h"

namespace engine {

class Log;

// Textures of pictures for one renderer. An SVG picture is rasterised at the size it is drawn,
// its longer side rounded up to a size bucket, one texture per bucket; a PNG picture is decoded
// once. Textures not drawn for a while are let go. With a raster folder, large SVG pictures are
// rasterised once for every later start (see RasterCache).
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer, std::string rasterFolder = {})
        : renderer_(renderer), raster_(std::move(rasterFolder)) {}

    // A texture for drawing the picture over about drawnPixels (width, height) on screen; null
    // when the picture cannot be decoded (logged once per picture).
    SDL_Texture* Get(const Picture& picture, Vec2 drawnPixels, Log& log);

    // The longer side an SVG picture is rasterised at for a longer drawn side of this many
    // pixels.
    static int SvgBucket(float pixels);

    // Marks the end of a frame; textures unused for kKeepFrames frames are released.
    void EndFrame();
    static constexpr int64_t kKeepFrames = 600;

    // How many times a picture was rasterised or decoded, and how many textures are held.
    int decodeCount() const { return decodeCount_; }
    size_t size() const;

    RasterCache& raster() { return raster_; }

  private:
    struct Entry {
        TexturePtr texture;
        int64_t lastUsed = 0;
    };
    SurfacePtr Decode(const Picture& picture, int bucket);

    SDL_Renderer* renderer_;
    RasterCache raster_;
    // By content path, then bucket (0 for PNG); looked up by view so drawing does not allocate.
    std::map<std::string, std::map<int, Entry>, std::less<>> entries_;
    std::set<std::string> failed_;
    int64_t frame_ = 0;
    int decodeCount_ = 0;
};

}  // namespace engine
