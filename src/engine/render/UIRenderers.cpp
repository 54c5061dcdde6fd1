/*
 * Draws UI images and texts whose geometry is already resolved. Both join the element's canvas map
 * with the canvas-to-screen map, ask the context's caches for a texture suited to the pixels
 * covered, and hand a screen quad to the painter. An image may first shrink to its picture's
 * proportions and then show only in part. A text is rendered first and aligned afterwards, because
 * its size is known only then.
 */
#include "engine/render/detail/UIRenderers.h"

#include <cmath>

#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/render/detail/ImageFill.h"
#include "engine/render/detail/TextCache.h"
#include "engine/render/detail/TextureCache.h"

namespace engine {

namespace {

// Shrinks lo..hi about its centre to the picture's proportions.
void FitImageToPicture(Vec2 natural, Vec2& lo, Vec2& hi) {
    const Vec2 size = hi - lo;
    // Empty sizes leave the rectangle as it is and keep zero out of the divisions below.
    if (natural.x <= 0.0f || natural.y <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    const float aspect = natural.x / natural.y;
    Vec2 fitted = size;
    // When the rectangle is too wide, its height decides: a 2:1 picture in 300 by 100 becomes 200
    // by 100, with 50 free on each side.
    if (size.x / size.y > aspect) {
        fitted.x = size.y * aspect;
    } else {
        fitted.y = size.x / aspect;
    }
    const Vec2 centre = (lo + hi) * 0.5f;
    lo = centre - fitted * 0.5f;
    hi = centre + fitted * 0.5f;
}

}  // namespace

void DrawImage(DrawContext& ctx, const Image& image, const UIGeometry& geometry,
               const Affine2& canvasToScreen, float alpha) {
    const Affine2 toScreen = canvasToScreen * geometry.toCanvas;
    Vec2 lo = geometry.localMin();
    Vec2 hi = geometry.localMax();
    // Without a picture, the white texture gives a plain rectangle in the image's colour.
    SDL_Texture* texture = ctx.painter.white();
    if (image.picture) {
        // Fitting comes before the lookup, so that the texture is requested for the pixels the
        // picture covers, not for the whole element.
        if (image.preserveAspect) {
            FitImageToPicture(image.picture->naturalSize, lo, hi);
        }
        texture = ctx.textures.Get(*image.picture, PixelExtent(toScreen, hi - lo), ctx.log);
    }
    const ScreenQuad quad = QuadOf(toScreen, lo, hi);
    const SDL_Color color = ToSdlColor(image.color, alpha);
    if (image.fillMethod == FillMethod::None || image.fillAmount >= 1.0f) {
        ctx.painter.DrawQuad(texture, quad, color);
        return;
    }
    // The fan's fractions are of the fitted quad, so a partial fill sweeps over the picture and
    // not over the free margins.
    ctx.painter.DrawFan(
        texture, quad,
        ImageFillFan(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount)
            .points(),
        color);
}

void DrawText(DrawContext& ctx, const Text& text, const UIGeometry& geometry,
              const Affine2& canvasToScreen, float alpha) {
    if (text.text.empty()) {
        return;
    }
    const Affine2 toScreen = canvasToScreen * geometry.toCanvas;
    // Pixels per local unit on each axis. An element scaled to nothing stops here, before these
    // values are used as divisors.
    const Vec2 pixelsPerUnit = PixelExtent(toScreen, {1.0f, 1.0f});
    if (pixelsPerUnit.x <= 0.0f || pixelsPerUnit.y <= 0.0f) {
        return;
    }
    const Vec2 lo = geometry.localMin();
    const Vec2 hi = geometry.localMax();
    // The font is rendered at its size on screen instead of being stretched: size 24 at 1.5 pixels
    // per unit becomes 36 pixels.
    const int pixelSize = static_cast<int>(std::lround(text.fontSize * pixelsPerUnit.y));
    const int wrapWidth = text.wrap && geometry.size.x > 0.0f
                              ? static_cast<int>(std::floor(geometry.size.x * pixelsPerUnit.x))
                              : 0;
    const TextCache::Rendered rendered = ctx.texts.Get(
        text.text, pixelSize, ToSdlColor(text.color), wrapWidth, text.horizontalAlignment, ctx.log);
    if (rendered.texture == nullptr) {
        return;
    }
    // Back to local units, so that mapping the quad to the screen restores the texture's own pixel
    // size.
    const Vec2 extent{static_cast<float>(rendered.width) / pixelsPerUnit.x,
                      static_cast<float>(rendered.height) / pixelsPerUnit.y};
    Vec2 at;  // bottom-left corner of the text, in the element's space
    switch (text.horizontalAlignment) {
        case HorizontalAlignment::Left:
            at.x = lo.x;
            break;
        case HorizontalAlignment::Center:
            // A text wider than the element hangs over both sides equally.
            at.x = (lo.x + hi.x - extent.x) * 0.5f;
            break;
        case HorizontalAlignment::Right:
            at.x = hi.x - extent.x;
            break;
    }
    switch (text.verticalAlignment) {
        case VerticalAlignment::Top:
            at.y = hi.y - extent.y;
            break;
        case VerticalAlignment::Middle:
            at.y = (lo.y + hi.y - extent.y) * 0.5f;
            break;
        case VerticalAlignment::Bottom:
            at.y = lo.y;
            break;
    }
    ScreenQuad quad = QuadOf(toScreen, at, at + extent);
    // Glyphs stay sharp on whole pixels.
    const Vec2 snap{std::round(quad[0].x) - quad[0].x, std::round(quad[0].y) - quad[0].y};
    for (Vec2& corner : quad) {
        corner = corner + snap;
    }
    const SDL_Color color = ToSdlColor(text.color, alpha);
    // The texture already holds the text's colour, so it is drawn with white and only the alpha is
    // applied; passing the colour again would tint it twice.
    ctx.painter.DrawQuad(rendered.texture, quad, {255, 255, 255, color.a});
}

}  // namespace engine
