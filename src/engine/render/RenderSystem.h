#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Affine2.h"
#include "engine/render/Display.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/UILayout.h"

namespace engine {

class Component;
class GameObject;
class World;
struct DrawContext;
class Painter;
class TextCache;
class TextureCache;

// The game's font. The build may copy it next to the content; RenderOptions names the file.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct RenderOptions {
    std::string fontPath = kDefaultFontPath;
    // Where large rasterised pictures are kept for later starts; empty keeps none.
    std::string rasterFolder;
};

// Draws frames of a world on a display. Each frame: the screen is cleared black and the view
// (see ViewLayout) filled with the main camera's background; the world's renderers of active
// objects are drawn through the main camera by sorting order (ties in hierarchy order); then
// every Canvas, by its sorting order, draws its elements in hierarchy order over the world.
class RenderSystem {
  public:
    explicit RenderSystem(Display& display, RenderOptions options = {});
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Draws one frame (call Display::Present afterwards to show it). Keeps the world's Screen
    // at the display's size.
    void Render(World& world);

    Display& display() const { return display_; }
    TextureCache& textures() { return *textures_; }
    TextCache& texts() { return *texts_; }

  private:
    enum class Kind { Sprite, Particles, Figure };
    // Items are drawn by order, ties in hierarchy order (the order they were collected in).
    struct WorldItem {
        int order = 0;
        Kind kind = Kind::Sprite;
        Component* renderer = nullptr;
        size_t sequence = 0;
    };
    struct CanvasItem {
        int order = 0;
        GameObject* root = nullptr;
        size_t sequence = 0;
    };

    void Collect(GameObject& object);
    void DrawWorldItem(DrawContext& ctx, const WorldItem& item, const Affine2& worldToScreen);
    void DrawElement(DrawContext& ctx, GameObject& object, const UIGeometry& geometry,
                     const Affine2& canvasToScreen);

    Display& display_;
    // Behind pointers, so that this header brings in nothing of SDL.
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    PictureLibrary pictures_;
    std::vector<WorldItem> items_;
    std::vector<CanvasItem> canvases_;
};

}  // namespace engine
