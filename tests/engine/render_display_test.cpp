/*
 * Covers parsing of window sizes and reading back what was drawn, with and without a window. Both
 * display tests clear the renderer to one colour and look at a pixel of the frame, but they differ
 * in when the frame is read relative to Present.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/Display.h"
#include "render_fixture.h"

namespace {

using engine::Display;
using engine::ParseWindowSize;
using engine::PixelSize;

TEST(RenderDisplay, WindowSizesParse) {
    struct Case {
        std::string text;
        std::optional<PixelSize> size;
    };
    // The whole text has to match: both numbers positive, either case of x between them, and
    // nothing after. "1280x720px" therefore gives nullopt rather than 1280 × 720.
    for (const Case& c :
         {Case{"1280x720", PixelSize{1280, 720}}, Case{"2340X1080", PixelSize{2340, 1080}},
          Case{"800x", std::nullopt}, Case{"x600", std::nullopt}, Case{"0x600", std::nullopt},
          Case{"-5x600", std::nullopt}, Case{"1280x720px", std::nullopt},
          Case{"1280", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(ParseWindowSize(c.text), c.size) << c.text;
    }
}

TEST(RenderDisplay, HeadlessDrawsAtTheRequestedSize) {
    std::string error;
    auto display = Display::OpenHeadless({300, 200}, &error);
    ASSERT_NE(display, nullptr) << error;
    EXPECT_TRUE(display->headless());
    EXPECT_EQ(display->window(), nullptr);
    EXPECT_EQ(display->outputSize(), (PixelSize{300, 200}));
    SDL_SetRenderDrawColor(display->renderer(), 0, 0, 255, 255);
    SDL_RenderClear(display->renderer());
    display->Present();  // nothing to show: the frame stays readable
    auto frame = display->ReadPixels();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->w, 300);
    // (299, 199) is the last pixel of a 300 × 200 frame, so a smaller target would not pass.
    EXPECT_TRUE(render_test::ColourNear(*frame, 299, 199, render_test::kBlue));
}

TEST(RenderDisplay, WindowsReadBackTheirRenderer) {
    std::string error;
    auto display = Display::OpenWindow({{320, 180}, "test"}, &error);
    if (display == nullptr) {
        GTEST_SKIP() << "no video device here: " << error;
    }
    EXPECT_FALSE(display->headless());
    // On a high-density display the renderer can have more pixels than the window has units, so
    // 320 is a lower bound and the window's corner must map to the actual output width.
    EXPECT_GE(display->outputSize().width, 320);
    const engine::Vec2 corner = display->WindowToPixels({320, 180});
    EXPECT_FLOAT_EQ(corner.x, static_cast<float>(display->outputSize().width));
    SDL_SetRenderDrawColor(display->renderer(), 255, 0, 0, 255);
    SDL_RenderClear(display->renderer());
    // The frame is read before Present because SDL treats the back buffer as invalid once it has
    // been presented.
    auto frame = display->ReadPixels();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(render_test::ColourNear(*frame, 10, 10, render_test::kRed));
    display->Present();
}

}  // namespace
