/*
 * Turns strings into textures and keeps them, so that a text drawn again with the same look is not
 * rendered again. Get looks up the entry, and on a miss opens the font through Font, renders a
 * surface and uploads it. Each hit stamps the entry with the current frame, which EndFrame uses to
 * drop stale ones. The cache owns the textures it hands out.
 */
#include "engine/render/detail/TextCache.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kSmallestTextPixels = 4;
constexpr int kLargestTextPixels = 512;

int TtfAlignment(HorizontalAlignment alignment) {
    switch (alignment) {
        case HorizontalAlignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case HorizontalAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case HorizontalAlignment::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {}

TTF_Font* TextCache::Font(int pixelSize, Log& log) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) {
        return it->second.get();
    }
    FontPtr font;
    if (ttf_.ok()) {
        font.reset(TTF_OpenFont(fontPath_.c_str(), pixelSize));
    }
    if (!font) {
        // Reported once for the whole cache, though a failed size is not stored and is tried again
        // at the next request.
        if (!reportedFont_) {
            reportedFont_ = true;
            log.Write("cannot open the font " + fontPath_ + ": " + TTF_GetError());
        }
        return nullptr;
    }
    TTF_Font* raw = font.get();
    fonts_.emplace(pixelSize, std::move(font));
    return raw;
}

TextCache::Rendered TextCache::Get(const std::string& text, int pixelSize, SDL_Color color,
                                   int wrapWidth, HorizontalAlignment alignment, Log& log) {
    if (text.empty()) {
        return {};
    }
    // Clamped before the key is built, so sizes 2 and 3 share the entry for 4.
    pixelSize = std::clamp(pixelSize, kSmallestTextPixels, kLargestTextPixels);
    wrapWidth = std::max(wrapWidth, 0);
    // Alpha is left out of the key because the text is rendered opaque below; (255, 128, 0) packs
    // to 0xFF8000.
    const uint32_t rgb = (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
    const KeyView view{text, pixelSize, rgb, wrapWidth, static_cast<int>(alignment)};
    if (auto it = entries_.find(view); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return {it->second.texture.get(), it->second.width, it->second.height};
    }
    TTF_Font* font = Font(pixelSize, log);
    if (font == nullptr) {
        return {};
    }
    // Alignment is state of the shared font, so it is set before each rendering.
    TTF_SetFontWrappedAlign(font, TtfAlignment(alignment));
    ++renderCount_;
    const SDL_Color opaque{color.r, color.g, color.b, 255};
    SurfacePtr surface(
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), opaque, static_cast<Uint32>(wrapWidth)));
    TexturePtr texture;
    if (surface) {
        texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    }
    if (!texture) {
        // Kept as an empty entry so that the line is written once.
        log.Write("cannot draw the text \"" + text + "\": " + TTF_GetError());
        entries_.emplace(Key(view), Entry{nullptr, 0, 0, frame_});
        return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    Entry entry{std::move(texture), surface->w, surface->h, frame_};
    Rendered rendered{entry.texture.get(), entry.width, entry.height};
    entries_.emplace(Key(view), std::move(entry));
    return rendered;
}

void TextCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& entry) {
        // An entry used in the frame just ended has an age of 1 here, as the counter has already
        // moved on.
        return frame_ - entry.second.lastUsed > kKeepFrames;
    });
}

}  // namespace engine
