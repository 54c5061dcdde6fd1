/*
 * Draws tinted textures, triangle lists and plain rectangles through an SDL renderer it does not
 * own. DrawQuad takes the cheapest route: a plain copy, a turned or flipped copy, or, for other
 * angles, DrawFan over the whole texture. DrawFan maps fractions of a quad to vertices and hands
 * them to DrawTriangles. The vertex and index lists are shared scratch storage, so a caller that
 * fills them must draw them before the next quad or fan clears them.
 */
#include "engine/render/detail/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kPainterDotSize = 32;

Uint8 PainterChannel(float v) {
    // Clamping first keeps the cast in range: 1.2 would otherwise give 306 and wrap to 50. A value
    // of 0.5 becomes 128.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_FPoint PainterPoint(Vec2 v) {
    return {v.x, v.y};
}

TexturePtr MakePainterTexture(SDL_Renderer* renderer, int size, bool round) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return nullptr;
    }
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float alpha = 1.0f;
            if (round) {
                // Measures from the pixel's centre, hence the half, and scales so that the circle
                // touching the texture's edges has radius 1.
                const float dx = (static_cast<float>(x) + 0.5f - half) / half;
                const float dy = (static_cast<float>(y) + 0.5f - half) / half;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Full up to r = 0.75, then falling to zero at the rim; r = 0.9 gives 0.4.
                alpha = std::clamp((1.0f - r) * 4.0f, 0.0f, 1.0f);  // soft outer quarter
            }
            // The pitch is in bytes, so it is divided by four to step in pixels. Colour stays
            // white even where alpha is zero, so linear filtering brings no dark fringe into the
            // soft edge and a tint gives exactly its own colour.
            pixels[y * (surface->pitch / 4) + x] =
                (Uint32{PainterChannel(alpha)} << 24) | 0x00ffffffu;
        }
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace

SDL_Color ToSdlColor(Color color, float alpha) {
    return {PainterChannel(color.r), PainterChannel(color.g), PainterChannel(color.b),
            PainterChannel(color.a * alpha)};
}

// A texture that cannot be made is left null, and the draw calls skip null textures.
Painter::Painter(SDL_Renderer* renderer)
    : renderer_(renderer),
      white_(MakePainterTexture(renderer, 4, false)),
      dot_(MakePainterTexture(renderer, kPainterDotSize, true)) {}

void Painter::DrawQuad(SDL_Texture* texture, const ScreenQuad& quad, SDL_Color color) {
    if (texture == nullptr || color.a == 0) {
        return;
    }
    // Corners run top-left, top-right, bottom-right, bottom-left of the picture. Only three are
    // read here, so the quad must be a parallelogram.
    const Vec2 u = quad[1] - quad[0];  // along the texture's rows
    const Vec2 v = quad[3] - quad[0];  // down its columns
    const float w = u.Length();
    const float h = v.Length();
    if (w < 1e-3f || h < 1e-3f) {
        return;
    }
    // Upright or quarter-turned rectangles are copies; anything else is drawn as triangles
    // (which SDL's software renderer also draws faster than turned copies).
    constexpr float kStraight = 1e-3f;
    // The tolerance grows with the side: a row 200 pixels long may drift 0.2 pixels and still
    // count as straight.
    const bool upright = std::abs(u.y) <= kStraight * w && std::abs(v.x) <= kStraight * h;
    const bool quarter = std::abs(u.x) <= kStraight * w && std::abs(v.y) <= kStraight * h;
    if (upright || quarter) {
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        const Vec2 centre = quad[0] + (u + v) * 0.5f;
        // The rectangle is the unturned one about the quad's centre, because SDL rotates it around
        // its middle. For a quarter turn its width is therefore still the length of the texture's
        // rows, though they run vertically on screen.
        const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        if (upright && u.x > 0.0f && v.y > 0.0f) {
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
            return;
        }
        // Columns turned clockwise from the rows, as on screen, unless the picture is mirrored.
        const bool mirrored = u.x * v.y - u.y * v.x < 0.0f;
        // SDL flips before it turns, and positive angles are clockwise. Rows (10, 0) mirrored to
        // (-10, 0) with columns (0, 20) give 180° plus a vertical flip, which together make a
        // left-right mirror.
        const double angle = upright ? (u.x > 0.0f ? 0.0 : 180.0) : (u.y > 0.0f ? 90.0 : -90.0);
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    static constexpr Vec2 kWhole[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    DrawFan(texture, quad, kWhole, color);
}

void Painter::DrawFan(SDL_Texture* texture, const ScreenQuad& quad, std::span<const Vec2> fan,
                      SDL_Color color) {
    if (texture == nullptr || color.a == 0 || fan.size() < 3) {
        return;
    }
    const Vec2 origin = quad[3];            // bottom-left
    const Vec2 across = quad[2] - quad[3];  // bottom-left → bottom-right
    const Vec2 up = quad[0] - quad[3];      // bottom-left → top-left
    std::vector<SDL_Vertex>& vertices = KeptVertices();
    std::vector<int>& indices = KeptIndices();
    auto add = [&](Vec2 f) {
        const Vec2 p = origin + across * f.x + up * f.y;
        // Fractions have y up but texture rows run down, so the vertical coordinate is inverted.
        vertices.push_back(SDL_Vertex{PainterPoint(p), color, SDL_FPoint{f.x, 1.0f - f.y}});
    };
    for (const Vec2& f : fan) {
        add(f);
    }
    const int count = static_cast<int>(fan.size());
    if (count == 4) {
        // Four triangles about the centre: SDL's software renderer takes two triangles forming
        // an upright rectangle for a plain copy and loses a turned picture's orientation.
        add((fan[0] + fan[1] + fan[2] + fan[3]) * 0.25f);
        for (int i = 0; i < 4; ++i) {
            // Index 4 is the centre just added, and the modulo closes the ring with (4, 3, 0).
            indices.insert(indices.end(), {4, i, (i + 1) % 4});
        }
    } else {
        // Five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4), all sharing the hub.
        for (int i = 1; i + 1 < count; ++i) {
            indices.insert(indices.end(), {0, i, i + 1});
        }
    }
    DrawTriangles(texture, vertices, indices);
}

std::vector<SDL_Vertex>& Painter::KeptVertices() {
    // Clearing keeps the capacity, so later draws seldom allocate.
    scratchVertices_.clear();
    return scratchVertices_;
}

std::vector<int>& Painter::KeptIndices() {
    scratchIndices_.clear();
    return scratchIndices_;
}

void Painter::DrawTriangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                            const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) {
        return;
    }
    // Vertex colours carry the tint here.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void Painter::FillRect(const PixelRect& rect, Color color) {
    const SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRect(renderer_, &r);
}

void Painter::SetClip(const PixelRect* rect) {
    // Null lifts the clip; a rectangle stays in force for later draws until it is replaced.
    if (rect == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{rect->x, rect->y, rect->width, rect->height};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace engine
