/*
 * Draws sprites, particles and skeletal figures, each through a map from its own space straight to
 * screen pixels. Sprites and a figure's slots go to the painter one quad at a time, while the
 * particles of a system are gathered into the painter's kept lists and drawn in one call. Without
 * a picture, a sprite or slot is skipped, but particles fall back to the painter's dot.
 */
#include "engine/render/detail/WorldRenderers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/TextureCache.h"

namespace engine {

namespace {

Color LerpParticleColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

SDL_FPoint ParticleVertexPoint(Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

void DrawSprite(DrawContext& ctx, const SpriteRenderer& sprite, const Affine2& toScreen,
                float alpha) {
    if (!sprite.picture) {
        return;
    }
    const Vec2 size = sprite.drawnSize();
    SDL_Texture* texture = ctx.textures.Get(*sprite.picture, PixelExtent(toScreen, size), ctx.log);
    // Puts the pivot at the local origin, the point the map turns and scales about: 100 by 50 with
    // pivot 0.5, 0 runs from -50, 0 to 50, 50.
    const Vec2 lo{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y};
    const Vec2 hi = lo + size;
    ScreenQuad quad = QuadOf(toScreen, lo, hi);
    // Swapping corners mirrors the texture within the same area, so a flipped sprite stays in
    // place even when its pivot is off centre.
    if (sprite.flipX) {
        std::swap(quad[0], quad[1]);
        std::swap(quad[2], quad[3]);
    }
    if (sprite.flipY) {
        std::swap(quad[0], quad[3]);
        std::swap(quad[1], quad[2]);
    }
    ctx.painter.DrawQuad(texture, quad, ToSdlColor(sprite.color, alpha));
}

void DrawParticles(DrawContext& ctx, const ParticleSystem& system, const Affine2& toScreen,
                   float alpha) {
    const auto& particles = system.particles();
    if (particles.empty()) {
        return;
    }
    SDL_Texture* texture = ctx.painter.dot();
    if (system.picture) {
        // One texture serves the whole system, so it is requested for the largest size a particle
        // can reach between start and end.
        const float largest = std::max(system.startSize, system.endSize);
        texture =
            ctx.textures.Get(*system.picture, PixelExtent(toScreen, {largest, largest}), ctx.log);
    }
    if (texture == nullptr) {
        return;
    }
    // Fetching the lists empties them, so they are fetched once, before the loop. They belong to
    // the painter and DrawFan fills them too, so no fan may be drawn until DrawTriangles below has
    // used them.
    std::vector<SDL_Vertex>& vertices = ctx.painter.KeptVertices();
    std::vector<int>& indices = ctx.painter.KeptIndices();
    vertices.reserve(particles.size() * 4);
    indices.reserve(particles.size() * 6);
    for (const ParticleSystem::Particle& p : particles) {
        const float t = std::clamp(p.lifeFraction(), 0.0f, 1.0f);
        const float half = Lerp(system.startSize, system.endSize, t) * 0.5f;
        const SDL_Color color =
            ToSdlColor(LerpParticleColor(system.startColor, system.endColor, t), alpha);
        if (half <= 0.0f || color.a == 0) {
            continue;
        }
        const Vec2 c = toScreen.Apply(p.position);
        // Half the particle's width and height as screen vectors. ApplyVector leaves the
        // translation out, which is already in the centre, while the map's rotation and scale
        // still apply.
        const Vec2 ex = toScreen.ApplyVector({half, 0.0f});
        const Vec2 ey = toScreen.ApplyVector({0.0f, half});
        // Taken from the list and not from a particle count, because skipped particles add no
        // vertices.
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({ParticleVertexPoint(c - ex + ey), color, {0.0f, 0.0f}});
        vertices.push_back({ParticleVertexPoint(c + ex + ey), color, {1.0f, 0.0f}});
        vertices.push_back({ParticleVertexPoint(c + ex - ey), color, {1.0f, 1.0f}});
        vertices.push_back({ParticleVertexPoint(c - ex - ey), color, {0.0f, 1.0f}});
        // Two triangles share the diagonal from top-left to bottom-right; the second particle
        // drawn gets 4, 5, 6 and 4, 6, 7.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    ctx.painter.DrawTriangles(texture, vertices, indices);
}

void DrawFigure(DrawContext& ctx, const SkeletonAnimation& figure, const Affine2& toScreen,
                float alpha) {
    for (const SlotPose& slot : figure.Pose().slots) {
        const Picture* picture = ctx.pictures.Find(ctx.assets, slot.picture());
        if (picture == nullptr) {
            continue;
        }
        ScreenQuad quad;
        for (size_t i = 0; i < quad.size(); ++i) {
            // Corners are taken over index by index, so the slot's must already be in ScreenQuad
            // order, top-left first.
            quad[i] = toScreen.Apply(slot.corners[i]);
        }
        // The lengths of the top and left edges on screen, which give the covered size even when
        // the slot is rotated or mirrored.
        const Vec2 pixels{(quad[1] - quad[0]).Length(), (quad[3] - quad[0]).Length()};
        SDL_Texture* texture = ctx.textures.Get(*picture, pixels, ctx.log);
        ctx.painter.DrawQuad(texture, quad, ToSdlColor(slot.color, alpha));
    }
}

}  // namespace engine
