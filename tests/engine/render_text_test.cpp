/*
 * Draws text labels on a canvas and judges them by their ink, the box around the bright pixels.
 * Label adds a text to one shared canvas, Draw renders a frame and returns its ink bounds, and
 * tests compare the bounds before and after changing a field. Exact glyph shapes are not checked,
 * so sizes and places carry tolerances. Two tests look at the text cache instead, counting renders
 * and the log lines for a font that cannot be opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Text.h"
#include "engine/render/UIRect.h"
#include "engine/render/detail/TextCache.h"
#include "render_fixture.h"

namespace {

using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Text;
using engine::VerticalAlignment;

// Starts inverted, with minimum above maximum, so the first bright pixel sets all four sides. Both
// ends are inclusive: a single pixel has width 1. Width and height mean nothing while the box is
// empty, so check empty() first.
struct RenderInkBounds {
    int minX = 1 << 30;
    int minY = 1 << 30;
    int maxX = -1;
    int maxY = -1;
    bool empty() const { return maxX < 0; }
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
};

// The bounds of the pixels brighter than half.
RenderInkBounds RenderInkOf(const SDL_Surface& surface) {
    RenderInkBounds b;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            const render_test::Rgb p = render_test::PixelAt(surface, x, y);
            // Takes the brightest channel, so pure green or red text counts as much as white.
            if (std::max({p.r, p.g, p.b}) > 128) {
                b.minX = std::min(b.minX, x);
                b.minY = std::min(b.minY, y);
                b.maxX = std::max(b.maxX, x);
                b.maxY = std::max(b.maxY, y);
            }
        }
    }
    return b;
}

// The design-size screen: one pixel per canvas unit, the canvas centre at (640, 360).
class RenderText : public render_test::RenderFixture {
  protected:
    void SetUp() override { OpenDisplay({1280, 720}); }

    // The first call creates the canvas and later ones reuse it. Tests keep the returned reference
    // to change the text between frames.
    Text& Label(const std::string& s, engine::Vec2 size = {1000, 300}, float fontSize = 64) {
        if (canvas == nullptr) {
            canvas = &world().CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
        }
        GameObject& o = world().CreateObject("Label", &canvas->transform());
        o.AddComponent<engine::UIRect>()->size = size;
        auto* text = o.AddComponent<Text>();
        text->text = s;
        text->fontSize = fontSize;
        return *text;
    }

    // The bounds are returned by value, so the frame can be freed as soon as they are measured.
    RenderInkBounds Draw() { return RenderInkOf(*Frame()); }

    GameObject* canvas = nullptr;
};

TEST_F(RenderText, VietnameseDiacriticsRender) {
    Text& text = Label("Tieng Viet");
    const RenderInkBounds plain = Draw();
    text.text = "Tiếng Việt";
    const RenderInkBounds marked = Draw();
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(marked.empty());
    // The acute over ế reaches above the capital T.
    EXPECT_GT(marked.height(), plain.height());
    EXPECT_LT(marked.minY, plain.minY);
    // Marks add height but hardly any width; a fifth of the plain width is allowed.
    EXPECT_NEAR(marked.width(), plain.width(), plain.width() / 5);
}

// "Viet" has no letter reaching below the baseline, so its lowest ink row is the line itself. The
// dot under ệ must hang more than 3 pixels lower.
TEST_F(RenderText, DotsBelowHangUnderTheLine) {
    Text& text = Label("Viet");
    const RenderInkBounds plain = Draw();
    text.text = "Việt";
    const RenderInkBounds marked = Draw();
    ASSERT_FALSE(plain.empty());
    EXPECT_GT(marked.maxY, plain.maxY + 3);
}

TEST_F(RenderText, GlyphsHaveTheTextsColour) {
    Text& text = Label("HHHH", {1000, 300}, 120);
    text.color = {0, 1, 0, 1};
    auto frame = Frame();
    const RenderInkBounds ink = RenderInkOf(*frame);
    ASSERT_FALSE(ink.empty());
    // The middle of the first H's left stem.
    int greenish = 0;
    // Scans ten columns from the left edge of the ink at half height. Blurred edge pixels may miss
    // the strict colour limits, so more than three hits are enough.
    for (int x = ink.minX; x < ink.minX + 10; ++x) {
        const render_test::Rgb p = render_test::PixelAt(*frame, x, (ink.minY + ink.maxY) / 2);
        greenish += p.g > 200 && p.r < 40 && p.b < 40 ? 1 : 0;
    }
    EXPECT_GT(greenish, 3);
}

struct RenderAlignCase {
    std::string name;
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    // A rough guess, since the true centre depends on the font's measures.
    int expectX;  // ink centre, pixels
    int expectY;
};

class RenderTextAlignment : public RenderText,
                            public ::testing::WithParamInterface<RenderAlignCase> {};

TEST_P(RenderTextAlignment, PlacedInTheRectangle) {
    // The rectangle spans x 140..1140, y 210..510 on screen.
    Text& text = Label("Mmm");
    text.horizontalAlignment = GetParam().horizontal;
    text.verticalAlignment = GetParam().vertical;
    const RenderInkBounds ink = Draw();
    ASSERT_FALSE(ink.empty());
    // Wide enough for the font, yet far too narrow to mix up alignments: left expects 200 and
    // accepts 130..270, while centred text sits near 640. The checks after it keep the ink inside
    // the rectangle.
    EXPECT_NEAR((ink.minX + ink.maxX) / 2, GetParam().expectX, 70);
    EXPECT_NEAR((ink.minY + ink.maxY) / 2, GetParam().expectY, 40);
    EXPECT_GE(ink.minX, 140);
    EXPECT_LE(ink.maxX, 1140);
    EXPECT_GE(ink.minY, 210);
    EXPECT_LE(ink.maxY, 510);
}

INSTANTIATE_TEST_SUITE_P(
    RenderAlignments, RenderTextAlignment,
    ::testing::Values(RenderAlignCase{"CentreMiddle", HorizontalAlignment::Center,
                                      VerticalAlignment::Middle, 640, 360},
                      RenderAlignCase{"LeftTop", HorizontalAlignment::Left, VerticalAlignment::Top,
                                      200, 250},
                      RenderAlignCase{"RightBottom", HorizontalAlignment::Right,
                                      VerticalAlignment::Bottom, 1080, 470},
                      RenderAlignCase{"LeftBottom", HorizontalAlignment::Left,
                                      VerticalAlignment::Bottom, 200, 470}),
    [](const auto& info) { return info.param.name; });

TEST_F(RenderText, WrapsWithinTheRectanglesWidth) {
    const std::string words = "one two three four five six seven eight";
    Text& text = Label(words, {300, 600}, 40);
    text.wrap = false;
    const RenderInkBounds line = Draw();
    text.wrap = true;
    const RenderInkBounds wrapped = Draw();
    // Without wrapping the line runs past the rectangle and is not clipped, which proves the text
    // is long enough to need wrapping.
    EXPECT_GT(line.width(), 300);
    EXPECT_LE(wrapped.width(), 300);
    EXPECT_GT(wrapped.height(), 3 * line.height());
}

TEST_F(RenderText, SizeFollowsTheCanvasScale) {
    Label("Hedgerow");
    const RenderInkBounds small = Draw();
    // Only the screen changes; the world and its label stay. 2560 / 1280 doubles the scale, and
    // the tolerances cover rounding of glyph sizes.
    OpenDisplay({2560, 1440});
    const RenderInkBounds large = Draw();
    EXPECT_NEAR(large.height(), 2 * small.height(), 3);
    EXPECT_NEAR(large.width(), 2 * small.width(), 8);
}

// The count goes up only when new pixels are needed: the second frame reuses the first text, while
// a new colour or font size renders it again.
TEST_F(RenderText, RenderedTextsAreCached) {
    Text& text = Label("Cached");
    Draw();
    Draw();
    EXPECT_EQ(renderer->texts().renderCount(), 1);
    text.color = {1, 0, 0, 1};
    Draw();
    EXPECT_EQ(renderer->texts().renderCount(), 2);
    text.fontSize = 30;
    Draw();
    EXPECT_EQ(renderer->texts().renderCount(), 3);
    text.color = {1, 0, 0, 0.5f};  // alpha is applied when drawing, not rendered in
    Draw();
    EXPECT_EQ(renderer->texts().renderCount(), 3);
}

TEST_F(RenderText, EmptyAndHiddenTextsDrawNothing) {
    Text& text = Label("");
    EXPECT_TRUE(Draw().empty());
    text.text = "Hidden";
    text.color = {1, 1, 1, 0};
    EXPECT_TRUE(Draw().empty());
    text.color = {1, 1, 1, 1};
    // Shows that this text does draw when visible, so the empty results around it come from the
    // alpha and the inactive object.
    EXPECT_FALSE(Draw().empty());
    text.gameObject().SetActive(false);
    EXPECT_TRUE(Draw().empty());
}

TEST(RenderTextFont, AMissingFontIsReportedOnce) {
    std::string error;
    auto display = engine::Display::OpenHeadless({64, 64}, &error);
    ASSERT_NE(display, nullptr) << error;
    // Asks for two different strings, so the second call cannot be answered from the first one's
    // result. Both fail, yet the log holds one line.
    engine::TextCache cache(display->renderer(), "/nonexistent/font.ttf");
    engine::Log log;
    log.SetEcho(false);
    EXPECT_EQ(cache.Get("a", 20, {255, 255, 255, 255}, 0, HorizontalAlignment::Left, log).texture,
              nullptr);
    EXPECT_EQ(cache.Get("b", 20, {255, 255, 255, 255}, 0, HorizontalAlignment::Left, log).texture,
              nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
}

}  // namespace
