#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/Text.h"
#include "engine/render/detail/SdlHandles.h"

namespace engine {

class Log;

// Rendered texts for one renderer, by string, pixel size, colour, wrap width and alignment, and
// the font at each pixel size. Texts not drawn for a while are let go.
class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, std::string fontPath);

    struct Rendered {
        SDL_Texture* texture = nullptr;  // null for an empty text or a failure
        int width = 0;
        int height = 0;
    };
    // wrapWidth in pixels, 0 for breaking only at newlines. The colour's alpha is not part of
    // the texture: apply it when drawing.
    Rendered Get(const std::string& text, int pixelSize, SDL_Color color, int wrapWidth,
                 HorizontalAlignment alignment, Log& log);

    void EndFrame();
    static constexpr int64_t kKeepFrames = 120;

    int renderCount() const { return renderCount_; }
    size_t size() const { return entries_.size(); }
    const std::string& fontPath() const { return fontPath_; }

  private:
    TTF_Font* Font(int pixelSize, Log& log);
    // Text, pixel size, colour, wrap width, alignment; looked up by view so that drawing a text
    // already rendered does not allocate.
    using Key = std::tuple<std::string, int, uint32_t, int, int>;
    using KeyView = std::tuple<std::string_view, int, uint32_t, int, int>;
    // Orders keys and views alike by comparing views (clang's library support cannot compare a
    // tuple of strings with a tuple of views directly).
    struct KeyLess {
        using is_transparent = void;
        static KeyView View(const Key& key) {
            return {std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key),
                    std::get<4>(key)};
        }
        static const KeyView& View(const KeyView& view) { return view; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return View(a) < View(b);
        }
    };
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };

    TtfLibrary ttf_;
    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::map<int, FontPtr> fonts_;
    std::map<Key, Entry, KeyLess> entries_;
    bool reportedFont_ = false;
    int64_t frame_ = 0;
    int renderCount_ = 0;
};

}  // namespace engine
