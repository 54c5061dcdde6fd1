#pragma once

#include "engine/anim/Affine2.h"
#include "engine/render/UILayout.h"
#include "engine/render/detail/DrawContext.h"

namespace engine {

class Image;
class Text;

// Each draws one UI element at its geometry; canvasToScreen maps canvas units to pixels. The
// element's colour alpha is multiplied by alpha.
void DrawImage(DrawContext& ctx, const Image& image, const UIGeometry& geometry,
               const Affine2& canvasToScreen, float alpha);
void DrawText(DrawContext& ctx, const Text& text, const UIGeometry& geometry,
              const Affine2& canvasToScreen, float alpha);

}  // namespace engine
