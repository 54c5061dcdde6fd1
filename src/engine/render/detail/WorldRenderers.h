#pragma once

#include "engine/anim/Affine2.h"
#include "engine/render/detail/DrawContext.h"

namespace engine {

class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;

// Each draws one renderer whose object's local space maps to the screen by toScreen, with its
// colours' alpha multiplied by alpha.
void DrawSprite(DrawContext& ctx, const SpriteRenderer& sprite, const Affine2& toScreen,
                float alpha);
void DrawParticles(DrawContext& ctx, const ParticleSystem& system, const Affine2& toScreen,
                   float alpha);
void DrawFigure(DrawContext& ctx, const SkeletonAnimation& figure, const Affine2& toScreen,
                float alpha);

}  // namespace engine
