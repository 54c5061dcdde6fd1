#pragma once

#include "engine/anim/Affine2.h"
#include "engine/render/ViewLayout.h"
#include "engine/render/detail/Painter.h"

namespace engine {

class Assets;
class Log;
class PictureLibrary;
class TextCache;
class TextureCache;

// What drawing one renderer needs: where to draw and the caches of one renderer.
struct DrawContext {
    Painter& painter;
    TextureCache& textures;
    TextCache& texts;
    PictureLibrary& pictures;
    Assets& assets;
    Log& log;
    const ViewLayout& layout;
};

// The corners of the local rectangle lo..hi mapped to the screen, as a ScreenQuad.
inline ScreenQuad QuadOf(const Affine2& toScreen, Vec2 lo, Vec2 hi) {
    return {toScreen.Apply({lo.x, hi.y}), toScreen.Apply(hi), toScreen.Apply({hi.x, lo.y}),
            toScreen.Apply(lo)};
}

// The size in pixels of a local extent on screen.
inline Vec2 PixelExtent(const Affine2& toScreen, Vec2 extent) {
    return {toScreen.ApplyVector({extent.x, 0.0f}).Length(),
            toScreen.ApplyVector({0.0f, extent.y}).Length()};
}

}  // namespace engine
