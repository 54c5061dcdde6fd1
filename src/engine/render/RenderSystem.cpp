/*
 * Turns a world into one frame of draw calls. Render walks the object tree with Collect, which
 * gathers world renderers and canvases into two lists, then orders both, paints the background and
 * draws the world items followed by the canvas trees. Matrices carry local coordinates to world or
 * canvas space and from there to pixels. The lists hold raw pointers into the world and are
 * refilled for each frame, so their contents must not be used between frames.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/detail/DrawContext.h"
#include "engine/render/detail/Painter.h"
#include "engine/render/detail/TextCache.h"
#include "engine/render/detail/TextureCache.h"
#include "engine/render/detail/UIRenderers.h"
#include "engine/render/detail/WorldRenderers.h"

namespace engine {

namespace {

// The object's local space → world space.
Affine2 RenderObjectToWorld(const GameObject& object) {
    const Transform& t = object.transform();
    const Vec3 scale = t.lossyScale();
    return Affine2::FromTRS(t.position().xy(), t.rotation(), {scale.x, scale.y});
}

// Scales by pixels per unit, flips y and puts the camera's position at the viewport centre. With
// centre (640, 360), 100 pixels per unit and a camera at (2, 1), the offsets are 440 and 460, so
// world point (3, 2) lands on (740, 260), right of and above the centre.
Affine2 RenderWorldToScreen(const CameraView& view, const ViewLayout& layout) {
    const float ppu = view.PixelsPerUnit(layout);
    const Vec2 c = layout.viewportCentre();
    return {ppu, 0.0f, 0.0f, -ppu, c.x - view.position.x * ppu, c.y + view.position.y * ppu};
}

// The canvas origin is the viewport centre, so no camera offset enters: at scale 2 and centre
// (640, 360), canvas point (10, 20) lands on (660, 320).
Affine2 RenderCanvasToScreen(const ViewLayout& layout) {
    const float s = layout.canvasScale;
    const Vec2 c = layout.viewportCentre();
    return {s, 0.0f, 0.0f, -s, c.x, c.y};
}

}  // namespace

RenderSystem::RenderSystem(Display& display, RenderOptions options)
    : display_(display),
      painter_(std::make_unique<Painter>(display.renderer())),
      textures_(
          std::make_unique<TextureCache>(display.renderer(), std::move(options.rasterFolder))),
      texts_(std::make_unique<TextCache>(display.renderer(), std::move(options.fontPath))) {}

// Defined here, where Painter and both caches are complete types, which unique_ptr needs to delete
// them; the header only declares them.
RenderSystem::~RenderSystem() = default;

// Returning on an inactive object leaves out its whole subtree, so testing activeSelf at each
// level is enough.
void RenderSystem::Collect(GameObject& object) {
    if (!object.activeSelf()) {
        return;
    }
    // A Canvas ends the walk whether or not it is enabled: its subtree is left to DrawElement, and
    // a disabled canvas hides all of it instead of letting its sprites join the world list.
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        if (canvas->enabled()) {
            canvases_.push_back({canvas->sortingOrder, &object, canvases_.size()});
        }
        return;
    }
    for (const auto& component : object.components()) {
        if (!component->enabled()) {
            continue;
        }
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(component.get())) {
            items_.push_back({sprite->sortingOrder, Kind::Sprite, sprite, items_.size()});
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(component.get())) {
            items_.push_back({particles->sortingOrder, Kind::Particles, particles, items_.size()});
        } else if (auto* figure = dynamic_cast<SkeletonAnimation*>(component.get())) {
            items_.push_back({figure->sortingOrder(), Kind::Figure, figure, items_.size()});
        }
    }
    for (GameObject* child : object.transform().children()) {
        Collect(*child);
    }
}

void RenderSystem::DrawWorldItem(DrawContext& ctx, const WorldItem& item,
                                 const Affine2& worldToScreen) {
    const GameObject& object = item.renderer->gameObject();
    const float alpha = InheritedAlpha(object);
    if (alpha <= 0.0f) {
        return;
    }
    const Affine2 toScreen = worldToScreen * RenderObjectToWorld(object);
    // Collect set kind from a successful dynamic_cast, so each static_cast names the type already
    // found; a new kind needs a branch in both places.
    switch (item.kind) {
        case Kind::Sprite:
            DrawSprite(ctx, static_cast<const SpriteRenderer&>(*item.renderer), toScreen, alpha);
            break;
        case Kind::Particles:
            DrawParticles(ctx, static_cast<const ParticleSystem&>(*item.renderer), toScreen, alpha);
            break;
        case Kind::Figure:
            DrawFigure(ctx, static_cast<const SkeletonAnimation&>(*item.renderer), toScreen, alpha);
            break;
    }
}

void RenderSystem::DrawElement(DrawContext& ctx, GameObject& object, const UIGeometry& geometry,
                               const Affine2& canvasToScreen) {
    const float alpha = InheritedAlpha(object);
    // Zero alpha skips only this element's own drawing; its children are still visited and work
    // out their own alpha.
    if (alpha > 0.0f) {
        const Affine2 toScreen = canvasToScreen * geometry.toCanvas;
        for (const auto& component : object.components()) {
            if (!component->enabled()) {
                continue;
            }
            Component* c = component.get();
            if (auto* image = dynamic_cast<Image*>(c)) {
                DrawImage(ctx, *image, geometry, canvasToScreen, alpha);
            } else if (auto* text = dynamic_cast<Text*>(c)) {
                DrawText(ctx, *text, geometry, canvasToScreen, alpha);
            } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
                DrawSprite(ctx, *sprite, toScreen, alpha);
            } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
                DrawParticles(ctx, *particles, toScreen, alpha);
            } else if (auto* figure = dynamic_cast<SkeletonAnimation*>(c)) {
                DrawFigure(ctx, *figure, toScreen, alpha);
            }
        }
    }
    // Children come after the element's own components and so cover them. Inside a canvas
    // sortingOrder is not consulted, not even that of a nested Canvas, because Collect stopped at
    // the outer one.
    for (GameObject* child : object.transform().children()) {
        if (!child->activeSelf()) {
            continue;
        }
        // A canvas inside a canvas spans the whole canvas again.
        const UIGeometry childGeometry = child->GetComponent<Canvas>() != nullptr
                                             ? CanvasGeometry(ctx.layout.canvasSize)
                                             : ChildGeometry(geometry, *child);
        DrawElement(ctx, *child, childGeometry, canvasToScreen);
    }
}

void RenderSystem::Render(World& world) {
    Screen& screen = Screen::Of(world);
    screen.SetSize(display_.outputSize());
    const ViewLayout& layout = screen.layout();
    SDL_Renderer* renderer = display_.renderer();

    items_.clear();
    canvases_.clear();
    for (GameObject* root : world.roots()) {
        Collect(*root);
    }
    // Ties are broken by the sequence rather than by a stable sort, which would take a buffer
    // every frame.
    const auto byOrder = [](const auto& a, const auto& b) {
        // Orders 1, 0, 0 collected as sequences 0, 1, 2 are drawn in the sequence 1, 2, 0.
        return std::tie(a.order, a.sequence) < std::tie(b.order, b.sequence);
    };
    std::sort(items_.begin(), items_.end(), byOrder);
    std::sort(canvases_.begin(), canvases_.end(), byOrder);

    // The bars outside the view stay black.
    painter_->SetClip(nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    painter_->SetClip(&layout.viewport);

    const Camera* camera = Camera::main(world);
    Color background = camera != nullptr ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f};
    // Forced opaque so that the black clear beneath does not show through a background with a
    // lower alpha.
    background.a = 1.0f;
    painter_->FillRect(layout.viewport, background);

    DrawContext ctx{*painter_, *textures_, *texts_, pictures_, world.assets(), world.log(), layout};
    const CameraView view = camera != nullptr ? camera->view() : CameraView{};
    const Affine2 worldToScreen = RenderWorldToScreen(view, layout);
    for (const WorldItem& item : items_) {
        DrawWorldItem(ctx, item, worldToScreen);
    }

    const Affine2 canvasToScreen = RenderCanvasToScreen(layout);
    for (const CanvasItem& canvas : canvases_) {
        DrawElement(ctx, *canvas.root, CanvasGeometry(layout.canvasSize), canvasToScreen);
    }

    painter_->SetClip(nullptr);
    // Must follow all drawing: textures fetched this frame carry the current frame number, and the
    // texture cache now advances it and drops entries unused for more than kKeepFrames frames.
    textures_->EndFrame();
    texts_->EndFrame();
}

}  // namespace engine
