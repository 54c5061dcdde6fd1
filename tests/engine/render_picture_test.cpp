/*
 * Checks how a picture file becomes a Picture with a natural size, and how TextureCache turns that
 * into textures. Files load through the assets of a test world, and bad ones give null and an
 * error text. A PNG gets one texture at its own size whatever size is asked for, while an SVG is
 * rasterised once for each size bucket and let go after enough unused frames. Reuse is told from
 * new work by comparing texture pointers and decodeCount.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Picture.h"
#include "engine/render/detail/TextureCache.h"
#include "render_fixture.h"
#include "support/RunProgram.h"

namespace {

using engine::Picture;
using engine::PictureFormat;
using engine::TextureCache;
using engine::Vec2;

struct RenderSizeCase {
    std::string file;
    Vec2 natural;
};

// Takes the parameter through WithParamInterface because RenderFixture is already a Test;
// TestWithParam would bring in a second Test base.
class RenderPictureSizes : public render_test::RenderFixture,
                           public ::testing::WithParamInterface<RenderSizeCase> {};

TEST_P(RenderPictureSizes, NaturalSizeFromTheFile) {
    engine::PictureRef picture = LoadPicture(GetParam().file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->format, PictureFormat::Svg);
    EXPECT_NEAR(picture->naturalSize.x, GetParam().natural.x, 1e-3f);
    EXPECT_NEAR(picture->naturalSize.y, GetParam().natural.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(RenderSvg, RenderPictureSizes,
                         ::testing::Values(RenderSizeCase{"red.svg", {100, 100}},
                                           RenderSizeCase{"wide_viewbox.svg", {64, 32}},
                                           RenderSizeCase{"inches.svg", {96, 48}},
                                           RenderSizeCase{"width_only.svg", {200, 50}},
                                           RenderSizeCase{"left_red_right_blue.svg", {200, 100}}));

class RenderPictureErrors : public render_test::RenderFixture,
                            public ::testing::WithParamInterface<std::string> {};

// A file that cannot be loaded must give null, not a half-filled picture, and an error that holds
// the path, so that a reader of the log can find the file.
TEST_P(RenderPictureErrors, BadFilesAreReportedByPath) {
    const std::string path = "pictures/" + GetParam();
    std::string error;
    EXPECT_EQ(tw.assets->TryLoad<Picture>(path, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(RenderFiles, RenderPictureErrors,
                         ::testing::Values("not_a_picture.svg", "no_size.svg", "truncated.png",
                                           "missing.svg"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // not_a_picture.svg becomes not_a_picture_svg. The cast is needed
                             // because isalnum is undefined for negative char values.
                             std::string name = info.param;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

// The first two attributes end in "width" and "height" and come before the real ones, so a plain
// text search would find 3 and 9 in place of 40 and 30.
TEST(RenderPictureParse, SvgAttributesNeedWholeNames) {
    const std::string text =
        R"(<svg stroke-width="3" data-height="9" width="40" height="30"></svg>)";
    const Picture p = engine::ParsePicture("x.svg", {text.begin(), text.end()});
    EXPECT_FLOAT_EQ(p.naturalSize.x, 40.0f);
    EXPECT_FLOAT_EQ(p.naturalSize.y, 30.0f);
}

// A PNG written into a content folder of its own.
class RenderPng : public ::testing::Test {
  protected:
    // Writes an opaque green picture of 30 × 20. The assets look for pictures/green.png below the
    // folder, so the subfolder must exist before the file is saved. IMG_SavePNG returns 0 on
    // success.
    void SetUp() override {
        const std::filesystem::path root = dir.path();
        std::filesystem::create_directories(root / "pictures");
        engine::SurfacePtr surface(
            SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(surface);
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
        ASSERT_EQ(IMG_SavePNG(surface.get(), (root / "pictures/green.png").c_str()), 0);
    }
    testing_support::TempDir dir;
};

TEST_F(RenderPng, NaturalSizeFromTheHeaderAndDecodedOnce) {
    testing_support::TestWorld tw(dir.path());
    engine::RegisterRenderAssets(*tw.assets);
    std::string error;
    auto picture = tw.assets->TryLoad<Picture>("pictures/green.png", error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->format, PictureFormat::Png);
    EXPECT_FLOAT_EQ(picture->naturalSize.x, 30.0f);
    EXPECT_FLOAT_EQ(picture->naturalSize.y, 20.0f);

    auto display = engine::Display::OpenHeadless({64, 64}, &error);
    ASSERT_NE(display, nullptr) << error;
    // Declared after the display so that it is destroyed first, while the renderer its textures
    // belong to still exists.
    TextureCache cache(display->renderer());
    SDL_Texture* small = cache.Get(*picture, {10, 10}, tw.log);
    SDL_Texture* large = cache.Get(*picture, {500, 300}, tw.log);
    ASSERT_NE(small, nullptr);
    // A PNG has pixels of its own, so a request for 10 × 10 and one for 500 × 300 share one
    // texture and one decode.
    EXPECT_EQ(small, large);
    EXPECT_EQ(cache.decodeCount(), 1);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(small, nullptr, nullptr, &w, &h);
    // The texture has the size of the file, not that of either request.
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 20);
}

// Up to 512 by halves and thirds, then by quarters of each doubling, so that a backdrop drawn
// across a 1280-pixel screen is rasterised at 1280, not 1536.
TEST(RenderTextureBuckets, RoundUpByHalvesAndThirdsThenByQuarters) {
    struct Case {
        float pixels;
        int bucket;
    };
    // Many cases sit on a bucket or one past it: 512 stays, 513 goes to 512 + 128 = 640, and 1025
    // goes to 1024 + 256 = 1280. Sizes below the range get the smallest bucket, 8, and sizes above
    // it the largest, 4096.
    for (const Case c :
         {Case{0, 8},       Case{8, 8},       Case{9, 12},      Case{12.5f, 16},   Case{50, 64},
          Case{64, 64},     Case{65, 96},     Case{100, 128},   Case{200, 256},    Case{384, 384},
          Case{385, 512},   Case{512, 512},   Case{513, 640},   Case{600, 640},    Case{641, 768},
          Case{897, 1024},  Case{1000, 1024}, Case{1025, 1280}, Case{1280, 1280},  Case{1281, 1536},
          Case{1792, 1792}, Case{2049, 2560}, Case{3585, 4096}, Case{100000, 4096}}) {
        EXPECT_EQ(TextureCache::SvgBucket(c.pixels), c.bucket) << c.pixels;
    }
}

using RenderSvgRaster = render_test::RenderFixture;

TEST_F(RenderSvgRaster, RasterisedAtTheDrawnSizeOncePerBucket) {
    OpenDisplay({64, 64});
    engine::PictureRef red = LoadPicture("red.svg");
    ASSERT_TRUE(red);
    TextureCache cache(display->renderer());
    auto sideOf = [](SDL_Texture* t) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return std::pair(w, h);
    };

    SDL_Texture* first = cache.Get(*red, {50, 50}, tw.log);
    ASSERT_NE(first, nullptr);
    // 50 rounds up to the bucket 64, so the texture is larger than the area it is drawn on.
    EXPECT_EQ(sideOf(first), std::pair(64, 64));
    EXPECT_EQ(cache.decodeCount(), 1);

    EXPECT_EQ(cache.Get(*red, {50, 50}, tw.log), first);
    // The larger side, 60, also falls in the bucket 64, so the texture is shared although the
    // request has another shape.
    EXPECT_EQ(cache.Get(*red, {60, 30}, tw.log), first);
    EXPECT_EQ(cache.decodeCount(), 1);

    // 200 goes to the bucket 256, which is a new raster. The smaller texture stays in the cache
    // beside it, hence a size of 2.
    SDL_Texture* larger = cache.Get(*red, {200, 200}, tw.log);
    EXPECT_NE(larger, first);
    EXPECT_EQ(sideOf(larger), std::pair(256, 256));
    EXPECT_EQ(cache.decodeCount(), 2);
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(RenderSvgRaster, KeepsTheProportionsOfThePicture) {
    OpenDisplay({64, 64});
    engine::PictureRef wide = LoadPicture("wide_viewbox.svg");
    ASSERT_TRUE(wide);
    TextureCache cache(display->renderer());
    SDL_Texture* t = cache.Get(*wide, {100, 50}, tw.log);
    ASSERT_NE(t, nullptr);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    // The width of 100 goes to the bucket 128, and the 2:1 shape of the picture then gives a
    // height of 64.
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 64);
}

TEST_F(RenderSvgRaster, UnusedTexturesAreLetGo) {
    OpenDisplay({64, 64});
    engine::PictureRef red = LoadPicture("red.svg");
    TextureCache cache(display->renderer());
    cache.Get(*red, {50, 50}, tw.log);
    // Runs kKeepFrames + 1 times, one frame more than an unused texture is kept. The texture is
    // not asked for in between, as a new Get would count as use.
    for (int64_t i = 0; i <= TextureCache::kKeepFrames; ++i) {
        cache.EndFrame();
    }
    EXPECT_EQ(cache.size(), 0u);
    cache.Get(*red, {50, 50}, tw.log);
    // decodeCount is a running total that letting go does not lower, so 2 means the picture was
    // rasterised a second time.
    EXPECT_EQ(cache.decodeCount(), 2);
}

}  // namespace
