/*
 * Builds a world with the render and animation types and assets registered, and gives tests
 * helpers to open a headless display, load a picture, add a camera and read a frame back. A test
 * that wants frames calls OpenDisplay, fills the world, takes a surface from Frame and checks
 * single pixels with ColourNear, which reads them through PixelAt. The display and renderer
 * pointers are null until something sets them, and Frame needs both.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/anim/AnimRegistration.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/RenderSystem.h"
#include "support/TestWorld.h"

namespace render_test {

// A world reading tests/data/render, with the render types and a headless display.
class RenderFixture : public ::testing::Test {
  protected:
    RenderFixture() : tw(HEDGEROW_TEST_DATA "/render") {
        engine::RegisterRenderTypes(tw.types);
        engine::RegisterAnimTypes(tw.types);
        engine::RegisterRenderAssets(*tw.assets);
        engine::RegisterAnimAssets(*tw.assets);
    }

    engine::World& world() { return tw.world(); }

    // ASSERT_NE returns from this method alone, not from the test that called it, so when opening
    // fails no renderer is made and the test body carries on.
    void OpenDisplay(engine::PixelSize size) {
        std::string error;
        display = engine::Display::OpenHeadless(size, &error);
        ASSERT_NE(display, nullptr) << error;
        renderer = std::make_unique<engine::RenderSystem>(*display);
    }

    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. On failure the
    // test is marked failed and the returned ref is built from a null picture, so callers check it
    // before use.
    engine::PictureRef LoadPicture(const std::string& name) {
        const std::string path = "pictures/" + name;
        std::string error;
        auto picture = tw.assets->TryLoad<engine::Picture>(path, error);
        EXPECT_NE(picture, nullptr) << error;
        return engine::PictureRef(picture, path);
    }

    // A camera tagged MainCamera at the origin.
    engine::Camera& AddCamera(float orthographicSize = 5.0f,
                              engine::Color background = {0.0f, 0.0f, 0.0f, 1.0f}) {
        engine::GameObject& object = world().CreateObject("Main Camera");
        object.SetTag("MainCamera");
        auto* camera = object.AddComponent<engine::Camera>();
        camera->orthographicSize = orthographicSize;
        camera->backgroundColor = background;
        return *camera;
    }

    // Renders a frame and reads it back.
    engine::SurfacePtr Frame() {
        renderer->Render(world());
        return display->ReadPixels();
    }

    testing_support::TestWorld tw;
    // Members are destroyed in reverse order: the renderer goes before the display it was built
    // on, and the world goes last.
    std::unique_ptr<engine::Display> display;
    std::unique_ptr<engine::RenderSystem> renderer;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

inline Rgb PixelAt(const SDL_Surface& surface, int x, int y) {
    // The pitch counts bytes and may include padding, so the row is found through a byte pointer
    // before it is read as 32-bit pixels. x and y must lie inside the surface.
    const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];  // ARGB8888
    // Alpha is dropped: 0xFF4CAF50 gives 76, 175, 80.
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>(p & 0xff)};
}

// Software and GPU renderers differ by a level or two; filtering at edges by more.
constexpr int kColourTolerance = 6;

// Compares the channels one by one, so with the default tolerance 249 passes for 255 and 248 does
// not. Returning an AssertionResult lets EXPECT_TRUE print the position and both colours on
// failure.
inline ::testing::AssertionResult ColourNear(const SDL_Surface& surface, int x, int y, Rgb expected,
                                             int tolerance = kColourTolerance) {
    const Rgb got = PixelAt(surface, x, y);
    if (std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
        std::abs(got.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", " << got.b
           << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kWhite{255, 255, 255};

}  // namespace render_test
