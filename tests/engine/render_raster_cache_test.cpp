/*
 * Checks that rasterised pictures kept as files in a folder are found again by a later start of
 * the renderer and change nothing in what is drawn. FrameOfAStart plays one start: a new
 * RenderSystem draws the fixture's scene, flushes its raster cache and reports how many entries it
 * loaded and stored, so two calls share data through the folder alone. Tests damage, compare or
 * age the entry files, or use RasterCache and TextureCache directly to check keys, sizes and
 * limits. Frames are compared byte by byte, with no tolerance.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/RasterCache.h"
#include "engine/render/detail/TextureCache.h"
#include "render_fixture.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using engine::RasterCache;

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream closes on return, so the next start reads the new bytes.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The bytes with the one at `at` changed by `mask`.
std::string Flipped(std::string bytes, size_t at, unsigned char mask) {
    // A position past the end leaves the bytes unchanged without a word, so callers must know that
    // the data is long enough.
    if (at < bytes.size()) {
        bytes[at] = static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ mask);
    }
    return bytes;
}

// Every pixel of two frames of the same size; the index of the first that differs, or -1.
int64_t FirstDifferentPixel(const SDL_Surface& a, const SDL_Surface& b) {
    for (int y = 0; y < a.h; ++y) {
        // Rows are found by `pitch`, since a surface may pad them. The loop takes four bytes to a
        // pixel and expects both surfaces to share that layout.
        const auto* ra = static_cast<const unsigned char*>(a.pixels) + y * a.pitch;
        const auto* rb = static_cast<const unsigned char*>(b.pixels) + y * b.pitch;
        for (int x = 0; x < a.w * 4; ++x) {
            if (ra[x] != rb[x]) {
                // Turns a byte offset into a pixel index: on a 400 wide frame, byte 13 of row 2
                // gives 2 · 400 + 3 = 803.
                return static_cast<int64_t>(y) * a.w + x / 4;
            }
        }
    }
    return -1;
}

// The meadow picture drawn 360 pixels wide on a 400 × 300 screen: rasterised at 384 × 288,
// large enough to be kept.
class RasterCacheTest : public render_test::RenderFixture {
  protected:
    // Makes no renderer of its own, because every call of FrameOfAStart builds a new one.
    void SetUp() override {
        std::string error;
        display = engine::Display::OpenHeadless({400, 300}, &error);
        ASSERT_NE(display, nullptr) << error;
        AddCamera(5.0f, {0.0f, 0.0f, 0.0f, 1.0f});  // 30 pixels a unit
        engine::GameObject& o = world().CreateObject("Meadow");
        auto* sprite = o.AddComponent<engine::SpriteRenderer>();
        sprite->picture = LoadPicture("meadow.svg");
        sprite->size = {12, 9};
        // Borrowed from the sprite's reference, so it is valid only while the sprite keeps this
        // picture.
        picture = sprite->picture.get();
    }

    // A frame drawn by a renderer of its own (a start of the game) keeping pictures in the
    // folder, or in none.
    engine::SurfacePtr FrameOfAStart(const std::string& folder, int* loaded = nullptr,
                                     int* stored = nullptr) {
        // Destroyed on return, so a later call cannot reuse a texture from memory and has to load
        // the entry or rasterise again.
        engine::RenderSystem start(*display, engine::RenderOptions{.rasterFolder = folder});
        start.Render(world());
        engine::SurfacePtr frame = display->ReadPixels();
        // Has to come before the counters are read and before returning: callers check the store
        // count and open the entry file straight away.
        start.textures().raster().Flush();
        if (loaded != nullptr) {
            *loaded = start.textures().raster().loadCount();
        }
        if (stored != nullptr) {
            *stored = start.textures().raster().storeCount();
        }
        return frame;
    }

    // The size must match what SetUp's sprite is rasterised at. Changing the sprite's size or the
    // camera means changing these numbers too.
    std::string EntryPath() const { return RasterCache(folder).EntryPath(*picture, 384, 288); }

    // Declared before `folder`, whose initialiser uses it.
    testing_support::TempDir dir;
    std::string folder = dir.File("prefs.db.pictures");
    const engine::Picture* picture = nullptr;
};

TEST_F(RasterCacheTest, AKeptPictureDrawsTheSamePixelsAsOneRasterisedAfresh) {
    engine::SurfacePtr fresh = FrameOfAStart("");
    // Starting at -1 keeps a counter that was never filled in from passing as 0.
    int loaded = -1;
    int stored = -1;
    engine::SurfacePtr first = FrameOfAStart(folder, &loaded, &stored);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(stored, 1);
    ASSERT_TRUE(fs::is_regular_file(EntryPath()));
    engine::SurfacePtr later = FrameOfAStart(folder, &loaded, &stored);
    EXPECT_EQ(loaded, 1) << "the later start draws the kept pixels";
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(FirstDifferentPixel(*fresh, *first), -1);
    EXPECT_EQ(FirstDifferentPixel(*fresh, *later), -1);
    // Not all one colour: the picture was drawn.
    EXPECT_NE(render_test::PixelAt(*later, 200, 60).b, render_test::PixelAt(*later, 200, 260).b);
}

// An entry damaged in any way is rasterised again (the same pixels) and written anew.
TEST_F(RasterCacheTest, ADamagedEntryIsRasterisedAgainAndReplaced) {
    engine::SurfacePtr fresh = FrameOfAStart("");
    FrameOfAStart(folder);
    const std::string good = ReadBytes(EntryPath());
    // The changes below reach byte 48, and Flipped ignores positions past the end. A shorter entry
    // would make some of them do nothing.
    ASSERT_GT(good.size(), 64u);
    struct Damage {
        const char* what;
        std::function<std::string(std::string)> apply;
    };
    const std::vector<Damage> damages = {
        {"empty", [](std::string) { return std::string(); }},
        {"header only", [](std::string b) { return b.substr(0, 40); }},
        {"truncated pixels", [](std::string b) { return b.substr(0, b.size() - 10); }},
        {"a byte too many", [](std::string b) { return b + "x"; }},
        {"pixel bytes changed throughout",
         [](std::string b) {
             // Inverts every 61st byte from 48 on but leaves the last 8 alone, so the stored
             // checksum stays as it was and no longer fits the pixels.
             for (size_t at = 48; at + 8 < b.size(); at += 61) {
                 b = Flipped(b, at, 0xff);
             }
             return b;
         }},
        {"the checksum changed", [](std::string b) { return Flipped(b, b.size() - 1, 0x01); }},
        {"another layout", [](std::string b) { return Flipped(b, 6, 0x0f); }},
        {"another width", [](std::string b) { return Flipped(b, 8, 0x01); }},
        {"another pixel format", [](std::string b) { return Flipped(b, 16, 0x11); }},
    };
    for (const Damage& damage : damages) {
        // Starts from the good bytes on each pass, so the damages do not add up.
        WriteBytes(EntryPath(), damage.apply(good));
        int loaded = -1;
        int stored = -1;
        engine::SurfacePtr frame = FrameOfAStart(folder, &loaded, &stored);
        EXPECT_EQ(loaded, 0) << damage.what;
        EXPECT_EQ(stored, 1) << damage.what;
        EXPECT_EQ(FirstDifferentPixel(*fresh, *frame), -1) << damage.what;
        // Equal bytes mean that storing the same pixels twice writes the same file. Comparing
        // inside EXPECT_TRUE keeps a failure from printing the whole binary entry.
        EXPECT_TRUE(ReadBytes(EntryPath()) == good) << damage.what << ": written anew";
    }
}

TEST_F(RasterCacheTest, AChangedPictureIsNeverDrawnFromTheOldEntry) {
    FrameOfAStart(folder);
    engine::Picture changed = *picture;
    const std::string text(changed.bytes.begin(), changed.bytes.end());
    // Swaps one colour for another of the same length, so the size in bytes stays equal and only
    // the content tells the two pictures apart. It relies on meadow.svg containing #4caf50.
    const std::string recoloured =
        text.substr(0, text.find("#4caf50")) + "#af4c50" + text.substr(text.find("#4caf50") + 7);
    changed.bytes.assign(recoloured.begin(), recoloured.end());
    RasterCache cache(folder);
    EXPECT_NE(cache.EntryPath(changed, 384, 288), EntryPath());
    EXPECT_EQ(cache.Load(changed, 384, 288), nullptr);
    EXPECT_NE(cache.Load(*picture, 384, 288), nullptr);
    // Width and height swapped give the same number of pixels, so the lookup has to tell the two
    // sides apart.
    EXPECT_EQ(cache.Load(*picture, 288, 384), nullptr) << "another size";
}

// The rasteriser rounds a side its own way (the lawn's backdrop asked for at 1536 × 864 comes
// out 1536 × 865): an entry is found by the size asked for and holds the pixels as they came.
TEST_F(RasterCacheTest, AnEntryIsFoundByTheSizeAskedForAndKeepsTheSizeItCameOut) {
    engine::SurfacePtr pixels(
        SDL_CreateRGBSurfaceWithFormat(0, 400, 301, 32, SDL_PIXELFORMAT_ABGR8888));
    // Half-transparent, so the comparison below also shows that alpha and colour come back
    // unaltered.
    SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 10, 200, 30, 128));
    {
        // The inner scope ends this cache before the next one opens, so Load can find the pixels
        // only in the folder.
        RasterCache cache(folder);
        cache.Store(*picture, 400, 300, *pixels);
    }
    RasterCache cache(folder);
    engine::SurfacePtr back = cache.Load(*picture, 400, 300);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 400);
    EXPECT_EQ(back->h, 301);
    EXPECT_EQ(back->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ABGR8888));
    EXPECT_EQ(FirstDifferentPixel(*pixels, *back), -1);
    EXPECT_EQ(cache.Load(*picture, 400, 301), nullptr);
}

TEST_F(RasterCacheTest, SmallPicturesAreNotKept) {
    // The limit lies right at 128 × 128: one column fewer is not kept. The 128 × 96 texture below
    // falls short of it too.
    EXPECT_FALSE(RasterCache::WorthKeeping(127, 128));
    EXPECT_TRUE(RasterCache::WorthKeeping(128, 128));
    engine::TextureCache textures(display->renderer(), folder);
    ASSERT_NE(textures.Get(*picture, {100, 75}, tw.log), nullptr);  // 128 × 96
    textures.raster().Flush();
    EXPECT_EQ(textures.raster().storeCount(), 0);
    // is_empty throws for a path that does not exist, so the folder has to be there even when
    // nothing was kept.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenKeepsNothingAndDrawsTheSame) {
    engine::SurfacePtr fresh = FrameOfAStart("");
    WriteBytes(dir.File("blocked"), "");
    // The parent of this path is a plain file, so the folder cannot be created.
    folder = dir.File("blocked/pictures");
    engine::SurfacePtr first = FrameOfAStart(folder);
    int loaded = -1;
    engine::SurfacePtr later = FrameOfAStart(folder, &loaded);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(FirstDifferentPixel(*fresh, *later), -1);
    EXPECT_TRUE(fs::is_regular_file(dir.File("blocked")));
}

// The folder stays under its size: the entries used least recently go first.
TEST_F(RasterCacheTest, TheFolderKeepsTheEntriesUsedMostRecently) {
    engine::TextureCache textures(display->renderer(), folder);
    const std::vector<engine::Vec2> sizes = {{360, 270}, {500, 375}, {700, 525}};
    for (engine::Vec2 size : sizes) {
        ASSERT_NE(textures.Get(*picture, size, tw.log), nullptr);
        // Finishes each entry before the next is asked for, so that all three files exist when the
        // folder is listed.
        textures.raster().Flush();
    }
    std::vector<std::pair<std::string, int64_t>> entries;
    int64_t total = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        entries.emplace_back(entry.path().string(), static_cast<int64_t>(entry.file_size()));
        total += static_cast<int64_t>(entry.file_size());
    }
    ASSERT_EQ(entries.size(), 3u);
    // The first entry (384 × 288) is used again, so the second (512 × 384) is the one to go.
    const std::string first = EntryPath();
    const std::string second = RasterCache(folder).EntryPath(*picture, 512, 384);
    // By these times the first entry is the oldest and would go first. The Load below has to mark
    // it as used just now, which leaves the second as the oldest.
    fs::last_write_time(first, fs::file_time_type::clock::now() - std::chrono::hours(2));
    fs::last_write_time(second, fs::file_time_type::clock::now() - std::chrono::hours(1));
    {
        // One byte less than the three entries take together, so the folder is over its limit
        // before the new one is added. That one has 65536 pixels against the second's 196608.
        RasterCache small(folder, total - 1);
        ASSERT_NE(small.Load(*picture, 384, 288), nullptr);
        // A new entry makes the folder trim itself.
        engine::SurfacePtr pixels(
            SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ABGR8888));
        small.Store(*picture, 256, 256, *pixels);
    }
    EXPECT_TRUE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    int64_t kept = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        kept += static_cast<int64_t>(entry.file_size());
    }
    EXPECT_LE(kept, total - 1);
}

}  // namespace
