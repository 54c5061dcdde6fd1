#include "engine/render/detail/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kSmallestSvgBucket = 8;
constexpr int kLargestSvgBucket = 4096;
constexpr int kFinerSvgBuckets = 512;  // from here on, buckets a quarter apart
}  // namespace

int TextureCache::SvgBucket(float pixels) {
    // Small pictures: 8, 12, 16, 24, ..., 256, 384, 512 (at most half again the side needed),
    // few textures for the many sizes they are drawn at. Large ones, which take long to
    // rasterise: 640, 768, 896, 1024, 1280, ... (quarters of each doubling, at most a quarter
    // again), so that a picture drawn across the screen is rasterised at about that size.
    int bucket = kSmallestSvgBucket;
    while (bucket < kLargestSvgBucket && static_cast<float>(bucket) < pixels) {
        if (bucket >= kFinerSvgBuckets) {
            const int octave = std::bit_floor(static_cast<unsigned>(bucket));
            bucket += octave / 4;
        } else {
            const bool powerOfTwo = (bucket & (bucket - 1)) == 0;
            bucket = powerOfTwo ? bucket + bucket / 2 : bucket / 3 * 4;
        }
    }
    return bucket;
}

SurfacePtr TextureCache::Decode(const Picture& picture, int bucket) {
    RWopsPtr rw(SDL_RWFromConstMem(picture.bytes.data(), static_cast<int>(picture.bytes.size())));
    if (!rw) {
        return nullptr;
    }
    if (picture.format == PictureFormat::Png) {
        return SurfacePtr(IMG_LoadTyped_RW(rw.get(), 0, "PNG"));
    }
    const Vec2 natural = picture.naturalSize;
    const float longer = std::max(natural.x, natural.y);
    const int w = std::max(1, static_cast<int>(std::lround(bucket * natural.x / longer)));
    const int h = std::max(1, static_cast<int>(std::lround(bucket * natural.y / longer)));
    if (SurfacePtr kept = raster_.Load(picture, w, h)) {
        return kept;
    }
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw.get(), w, h));
    if (surface) {
        raster_.Store(picture, w, h, *surface);
    }
    return surface;
}

SDL_Texture* TextureCache::Get(const Picture& picture, Vec2 drawnPixels, Log& log) {
    int bucket = 0;
    if (picture.format == PictureFormat::Svg) {
        const Vec2 natural = picture.naturalSize;
        // The scale the picture is drawn at, applied to its longer side.
        const float scale =
            std::max(std::abs(drawnPixels.x) / natural.x, std::abs(drawnPixels.y) / natural.y);
        bucket = SvgBucket(scale * std::max(natural.x, natural.y));
    }
    auto& textures = entries_[picture.path];
    if (auto it = textures.find(bucket); it != textures.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    if (failed_.count(picture.path) > 0) {
        return nullptr;
    }
    ++decodeCount_;
    SurfacePtr surface = Decode(picture, bucket);
    TexturePtr texture;
    if (surface) {
        texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    }
    if (!texture) {
        failed_.insert(picture.path);
        log.Write(picture.path + ": cannot draw the picture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_Texture* raw = texture.get();
    textures.emplace(bucket, Entry{std::move(texture), frame_});
    return raw;
}

size_t TextureCache::size() const {
    size_t count = 0;
    for (const auto& [path, textures] : entries_) {
        count += textures.size();
    }
    return count;
}

void TextureCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        std::erase_if(it->second, [this](const auto& entry) {
            return frame_ - entry.second.lastUsed > kKeepFrames;
        });
        it = it->second.empty() ? entries_.erase(it) : std::next(it);
    }
}

}  // namespace engine
