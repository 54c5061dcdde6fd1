#pragma once

#include <SDL.h>

#include <array>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ViewLayout.h"
#include "engine/render/detail/SdlHandles.h"

namespace engine {

// A picture's four corners on screen in the order of its texture's corners: top-left,
// top-right, bottom-right, bottom-left. Mirrored pictures have their corners swapped.
using ScreenQuad = std::array<Vec2, 4>;

SDL_Color ToSdlColor(Color color, float alpha = 1.0f);

// Draws textures on an SDL renderer: straight rectangles as plain copies, anything rotated,
// skewed or partly shown as triangles.
class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer);

    SDL_Renderer* renderer() const { return renderer_; }
    // A white texture, for plain rectangles.
    SDL_Texture* white() const { return white_.get(); }
    // A white disc fading at its edge, for particles without a picture.
    SDL_Texture* dot() const { return dot_.get(); }

    void DrawQuad(SDL_Texture* texture, const ScreenQuad& quad, SDL_Color color);
    // Part of a quad: a triangle fan of points in fractions of the quad (0..1 from its
    // bottom-left corner, y towards its top).
    void DrawFan(SDL_Texture* texture, const ScreenQuad& quad, std::span<const Vec2> fan,
                 SDL_Color color);
    // Triangles given by vertices and indices, in one call.
    void DrawTriangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                       const std::vector<int>& indices);
    // The painter's vertex and index lists, emptied, for building triangles to draw with
    // DrawTriangles: kept from frame to frame, so that drawing every frame allocates nothing once
    // they have grown. DrawFan fills them too.
    std::vector<SDL_Vertex>& KeptVertices();
    std::vector<int>& KeptIndices();

    void FillRect(const PixelRect& rect, Color color);
    void SetClip(const PixelRect* rect);

  private:
    SDL_Renderer* renderer_;
    TexturePtr white_;
    TexturePtr dot_;
    std::vector<SDL_Vertex> scratchVertices_;
    std::vector<int> scratchIndices_;
};

}  // namespace engine
