/*
 * Opens the target that frames are drawn to and reads drawn frames back. Both factories fill a
 * Display step by step and return null when a needed part can't be made; the half-built object
 * then frees what it already has. After that the window's presence tells the two kinds apart: only
 * a window has points to scale and a frame to present, while size, read-back and screenshots go
 * through the renderer in both.
 */
#include "engine/render/Display.h"

#include "engine/render/detail/SdlHandles.h"

#include <charconv>

#include "engine/render/detail/PngFile.h"

namespace engine {

namespace {

// SDL_GetError gives SDL's latest message, so call this right after the call that failed.
void SetDisplayError(std::string* error, std::string_view what) {
    if (error != nullptr) {
        *error = std::string(what) + ": " + SDL_GetError();
    }
}

}  // namespace

std::optional<PixelSize> ParseWindowSize(std::string_view text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    PixelSize size;
    const std::string_view w = text.substr(0, x);
    const std::string_view h = text.substr(x + 1);
    // from_chars stops at the first character it can't use, so each end must be the end of its
    // part: "1280x720p" leaves "p" over and is refused, as is "x720", whose width is empty.
    auto [wEnd, wErr] = std::from_chars(w.data(), w.data() + w.size(), size.width);
    auto [hEnd, hErr] = std::from_chars(h.data(), h.data() + h.size(), size.height);
    if (wErr != std::errc() || hErr != std::errc() || wEnd != w.data() + w.size() ||
        hEnd != h.data() + h.size() || size.width <= 0 || size.height <= 0) {
        return std::nullopt;
    }
    return size;
}

std::unique_ptr<Display> Display::OpenWindow(const WindowOptions& options, std::string* error) {
    auto display = std::make_unique<Display>(Token{});
    display->video_ = std::make_unique<VideoSubsystem>();
    if (!display->video_->ok()) {
        SetDisplayError(error, "no video device");
        return nullptr;
    }
    // Phones hold the game sideways.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    display->window_.reset(SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.width,
        options.size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!display->window_) {
        SetDisplayError(error, "cannot open a window");
        return nullptr;
    }
    display->renderer_.reset(SDL_CreateRenderer(
        display->window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Without an accelerated renderer the software one is tried, and without vsync.
    if (!display->renderer_) {
        display->renderer_.reset(
            SDL_CreateRenderer(display->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!display->renderer_) {
        SetDisplayError(error, "cannot create a renderer");
        return nullptr;
    }
    // Fills and lines blend by alpha from here on; SDL's default would overwrite what lies below.
    SDL_SetRenderDrawBlendMode(display->renderer(), SDL_BLENDMODE_BLEND);
    return display;
}

std::unique_ptr<Display> Display::OpenHeadless(PixelSize size, std::string* error) {
    auto display = std::make_unique<Display>(Token{});
    display->surface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!display->surface_) {
        SetDisplayError(error, "cannot make an offscreen surface");
        return nullptr;
    }
    display->renderer_.reset(SDL_CreateSoftwareRenderer(display->surface_.get()));
    if (!display->renderer_) {
        SetDisplayError(error, "cannot create a software renderer");
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(display->renderer(), SDL_BLENDMODE_BLEND);
    return display;
}

Display::Display(Token /*only from the factories*/) {}

// Members go in reverse order of declaration: the renderer before the surface or window it draws
// to, and the video subsystem last.
Display::~Display() = default;

PixelSize Display::outputSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(renderer_.get(), &size.width, &size.height);
    return size;
}

Vec2 Display::WindowToPixels(Vec2 point) const {
    if (!window_) {
        return point;
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    const PixelSize pixels = outputSize();
    // A window without area gives no scale to divide by, so the point goes back unchanged.
    if (w <= 0 || h <= 0) {
        return point;
    }
    // In a 1280x720 window with 2560x1440 pixels, the point (100, 50) becomes (200, 100).
    return {point.x * static_cast<float>(pixels.width) / static_cast<float>(w),
            point.y * static_cast<float>(pixels.height) / static_cast<float>(h)};
}

void Display::Present() {
    if (window_) {
        SDL_RenderPresent(renderer_.get());
    }
}

SurfacePtr Display::ReadPixels() const {
    const PixelSize size = outputSize();
    SurfacePtr shot(
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot) {
        return nullptr;
    }
    // SDL converts the renderer's own format to ARGB8888; the pitch tells it how many bytes one
    // surface row takes.
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                             shot->pitch) != 0) {
        return nullptr;
    }
    return shot;
}

bool Display::SaveScreenshot(const std::string& path, std::string* error) const {
    SurfacePtr shot = ReadPixels();
    if (!shot) {
        SetDisplayError(error, "cannot read the frame back");
        return false;
    }
    return WritePngFile(*shot, path, error);
}

}  // namespace engine
