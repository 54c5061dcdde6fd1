/*
 * Checks WritePngFile by writing a patterned surface, reading the file back with SDL_image and
 * comparing the pixels exactly. PatternSurface makes the input and FirstDifference finds the first
 * pixel that is off. Since the reader is not the engine's own, a mistake in the writer cannot be
 * cancelled out by the same mistake in reading. A surface without alpha and a path that cannot be
 * written are covered as well.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/render/detail/PngFile.h"
#include "engine/render/detail/SdlHandles.h"
#include "support/RunProgram.h"

namespace {

// An ARGB8888 surface whose every channel of every pixel differs from its neighbours', alpha
// included, so that a channel swapped, a row shifted or a value rounded shows.
engine::SurfacePtr PatternSurface(int w, int h) {
    engine::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y) {
        // Rows are found by the pitch in bytes, which can be more than w * 4.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < w; ++x) {
            // The mask wraps each value into a byte: at x = 40, y = 0 alpha is 280 & 0xff = 24.
            // Pixel (0, 0) has alpha 0 but green 1, so a colour lost under full transparency shows
            // too.
            const auto a = static_cast<uint32_t>((x * 7 + y * 3) & 0xff);
            const auto r = static_cast<uint32_t>((x * 13 + y) & 0xff);
            const auto g = static_cast<uint32_t>((y * 29 + x * 5 + 1) & 0xff);
            const auto b = static_cast<uint32_t>((x ^ y) & 0xff);
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return surface;
}

// Positions of the first pixel that differs, or -1.
int FirstDifference(const SDL_Surface& expected, const SDL_Surface& actual) {
    // Walks the size of the expected surface, so callers compare width and height first. Both
    // surfaces must have 32-bit pixels in the same layout; their pitches may differ, and padding
    // is not compared.
    for (int y = 0; y < expected.h; ++y) {
        const auto* e =
            reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(expected.pixels) +
                                              static_cast<ptrdiff_t>(y) * expected.pitch);
        const auto* a =
            reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(actual.pixels) +
                                              static_cast<ptrdiff_t>(y) * actual.pitch);
        for (int x = 0; x < expected.w; ++x) {
            if (e[x] != a[x]) {
                // Counts pixels row by row: in a surface 7 wide, x = 2 and y = 1 give 9.
                return y * expected.w + x;
            }
        }
    }
    return -1;
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct PngSize {
    const char* name;
    int w;
    int h;
};

class PngFileSizes : public testing::TestWithParam<PngSize> {};

TEST_P(PngFileSizes, ReadsBackAsEveryPixelWritten) {
    const PngSize size = GetParam();
    engine::SurfacePtr source = PatternSurface(size.w, size.h);
    const testing_support::TempDir dir;
    const std::string path = dir.File("shot.png");
    std::string error;
    ASSERT_TRUE(engine::WritePngFile(*source, path, &error)) << error;
    engine::SurfacePtr loaded(IMG_Load(path.c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    // The file must carry an alpha channel; without one the transparency in the pattern would be
    // lost.
    EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(loaded->format->format));
    // IMG_Load picks the layout itself, so the pixels are brought back to ARGB8888 before they are
    // compared as whole numbers.
    engine::SurfacePtr back(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(back->w, size.w);
    ASSERT_EQ(back->h, size.h);
    EXPECT_EQ(FirstDifference(*source, *back), -1);
}

// The sizes reach for the edges: a single pixel, an odd width, a row of 3001 × 4 = 12004 bytes,
// 2000 rows of one pixel, and a full screen.
INSTANTIATE_TEST_SUITE_P(Sizes, PngFileSizes,
                         testing::Values(PngSize{"OnePixel", 1, 1}, PngSize{"OddWidth", 7, 3},
                                         PngSize{"OneLongRow", 3001, 1},
                                         PngSize{"OneTallColumn", 1, 2000},
                                         PngSize{"Screen", 1280, 720}),
                         [](const testing::TestParamInfo<PngSize>& info) {
                             return std::string(info.param.name);
                         });

// Frames are ARGB8888; a surface of another layout is converted, not misread.
TEST(PngFile, ASurfaceOfAnotherLayoutIsWrittenAsItsColours) {
    engine::SurfacePtr source = PatternSurface(33, 17);
    // RGB24 has three bytes a pixel and no alpha, so a row of 33 pixels takes 99 bytes and cannot
    // be read as 32-bit values.
    engine::SurfacePtr rgb(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGB24, 0));
    ASSERT_TRUE(rgb);
    const testing_support::TempDir dir;
    const std::string path = dir.File("rgb.png");
    std::string error;
    ASSERT_TRUE(engine::WritePngFile(*rgb, path, &error)) << error;
    engine::SurfacePtr loaded(IMG_Load(path.c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    engine::SurfacePtr back(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // The transparency was lost in the step to RGB24, so the file is compared with that surface
    // turned back to ARGB8888, where alpha is 255, and not with the source.
    engine::SurfacePtr opaque(SDL_ConvertSurfaceFormat(rgb.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(back->w, 33);
    ASSERT_EQ(back->h, 17);
    EXPECT_EQ(FirstDifference(*opaque, *back), -1);
}

TEST(PngFile, AnUnwritablePathIsAnErrorNamingIt) {
    engine::SurfacePtr source = PatternSurface(4, 4);
    const testing_support::TempDir dir;
    // The folder in this path is not there, so the file cannot be opened. WritePngFile must report
    // that and not create the folder.
    const std::string path = dir.File("missing-folder/shot.png");
    std::string error;
    EXPECT_FALSE(engine::WritePngFile(*source, path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

}  // namespace
