#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/SdlPointers.h"
#include "engine/render/ViewLayout.h"

namespace engine {

class VideoSubsystem;

// "1280x720" (or "1280X720") as given to --window; nothing for anything else.
std::optional<PixelSize> ParseWindowSize(std::string_view text);

struct WindowOptions {
    PixelSize size{1280, 720};  // in window points; high-DPI screens have more pixels
    std::string title = "Hedgerow";
};

// Where frames are drawn: a window, or (headless) an offscreen surface of a fixed size drawn by
// SDL's software renderer, so that a screenshot shows what a window of that size would.
class Display {
    struct Token {};  // only OpenWindow and OpenHeadless make displays

  public:
    explicit Display(Token /*only from the factories*/);
    // A landscape, resizable, high-DPI aware window with an accelerated renderer, or a software
    // one where there is none. Null (and error set) when no window can be opened.
    static std::unique_ptr<Display> OpenWindow(const WindowOptions& options, std::string* error);
    // Needs no video device.
    static std::unique_ptr<Display> OpenHeadless(PixelSize size, std::string* error);

    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    SDL_Renderer* renderer() const { return renderer_.get(); }
    SDL_Window* window() const { return window_.get(); }
    bool headless() const { return window_ == nullptr; }
    // The size of the drawing surface in pixels.
    PixelSize outputSize() const;
    // Converts window coordinates (pointer events, in points) to pixels of the drawing surface.
    Vec2 WindowToPixels(Vec2 point) const;

    // Shows the frame drawn since the last one (windows only; headless frames stay readable).
    void Present();
    // The pixels of the frame drawn so far, as an ARGB8888 surface. Read a window's frame before
    // Present. Null when the renderer cannot read back.
    SurfacePtr ReadPixels() const;
    // Writes the frame drawn so far as a PNG file.
    bool SaveScreenshot(const std::string& path, std::string* error) const;

  private:
    std::unique_ptr<VideoSubsystem> video_;
    WindowPtr window_;
    SurfacePtr surface_;  // the headless target; outlives the renderer drawing into it
    RendererPtr renderer_;
};

}  // namespace engine
