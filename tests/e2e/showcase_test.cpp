#include <gtest/gtest.h>

#include <cstdlib>

#include "support/PngImage.h"
#include "support/RunProgram.h"
#include "support/TraceFile.h"
#include "support/VirtualDisplay.h"

namespace {

using testing_support::PngImage;
using testing_support::Rgba;
using testing_support::RunHedgerow;
using testing_support::TempDir;
using testing_support::VirtualDisplay;

const Rgba kRed{255, 0, 0};
const Rgba kGreen{0, 255, 0};
const Rgba kBlue{0, 0, 255};
const Rgba kTitleBrown{0x5a, 0x3a, 0x1a};
const Rgba kDialBlue{0x6e, 0xcb, 0xff};

// The showcase scene as the player sees it at 1280×720: the camera shows 7.2 world units of
// height, so world (x, y) is at pixel (640 + 100x, 360 − 100y).
void ExpectShowcaseLooksRight(const PngImage& shot, int tolerance) {
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 1280);
    ASSERT_EQ(shot.height(), 720);
    // Three squares drawn by sorting order: red (1) under green (2) under blue (3), whatever
    // their order in the scene file.
    EXPECT_TRUE(shot.Near(200, 180, kRed, tolerance)) << "red alone";
    EXPECT_TRUE(shot.Near(200, 200, kGreen, tolerance)) << "green over red";
    EXPECT_TRUE(shot.Near(250, 230, kBlue, tolerance)) << "blue over both";
    EXPECT_TRUE(shot.Near(300, 300, kBlue, tolerance));
    // The Vietnamese title line: dark brown glyphs across the top of the screen, with the marks
    // above the letters reaching higher than plain capitals.
    EXPECT_GT(shot.Count(240, 40, 800, 60, kTitleBrown, 40), 1500);
    EXPECT_GT(shot.Count(240, 48, 800, 8, kTitleBrown, 60), 20) << "marks above the capitals";
    // The dial is filled 65% clockwise from the top: the lower right is filled, the upper left
    // is not.
    EXPECT_TRUE(shot.Near(160, 620, kDialBlue, tolerance + 10));
    EXPECT_FALSE(shot.Near(85, 545, kDialBlue, 30));
}

TEST(ShowcaseTest, HeadlessScreenshotShowsEveryElement) {
    TempDir dir;
    auto run = RunHedgerow({"--headless", "--scene", "Showcase", "--seed", "3", "--seconds", "1",
                            "--screenshot-at", "0.5", dir.File("early.png"), "--screenshot",
                            dir.File("shot.png"), "--prefs", dir.File("prefs.db")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const PngImage shot = PngImage::Load(dir.File("shot.png"));
    ExpectShowcaseLooksRight(shot, 8);
    // The walking figure moves between the two shots: its region differs.
    const PngImage early = PngImage::Load(dir.File("early.png"));
    ASSERT_TRUE(early.ok());
    int changed = 0;
    for (int y = 380; y < 540; ++y) {
        for (int x = 700; x < 820; ++x) {
            const Rgba a = early.At(x, y);
            const Rgba b = shot.At(x, y);
            changed += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) > 30;
        }
    }
    EXPECT_GT(changed, 100) << "the figure is animated";
}

TEST(ShowcaseTest, DragOntoTheColliderAndClickFromAnInputScript) {
    TempDir dir;
    auto run = RunHedgerow({"--headless", "--scene", "Showcase", "--seconds", "3", "--input",
                            HEDGEROW_TEST_DATA "/e2e/showcase_input.json", "--trace",
                            dir.File("trace.jsonl"), "--prefs", dir.File("prefs.db")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto drops = testing_support::ReadTrace(dir.File("trace.jsonl"), "dropped");
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0]["target"], "Target") << "dropped on the world collider";
    EXPECT_EQ(drops[1]["target"], "") << "the second drop ends on open grass";
    const auto clicks = testing_support::ReadTrace(dir.File("trace.jsonl"), "click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["path"], "Canvas/Button");
    const auto presses = testing_support::ReadTrace(dir.File("trace.jsonl"), "pressed");
    ASSERT_EQ(presses.size(), 1u) << "the button's binding ran its operation";
    EXPECT_GE(presses[0]["t"].get<double>(), 1.5);
}

TEST(ShowcaseTest, SameSeedSameTrace) {
    TempDir dir;
    for (const char* name : {"a.jsonl", "b.jsonl"}) {
        auto run = RunHedgerow({"--headless", "--scene", "Showcase", "--seed", "11", "--seconds",
                                "3", "--input", HEDGEROW_TEST_DATA "/e2e/showcase_input.json",
                                "--trace", dir.File(name), "--prefs", dir.File("prefs.db")});
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    EXPECT_EQ(testing_support::ReadTrace(dir.File("a.jsonl")),
              testing_support::ReadTrace(dir.File("b.jsonl")));
}

// A real X11 window on a virtual display; the screenshot is read back through the window's
// renderer.
TEST(ShowcaseTest, RealWindowUnderXvfb) {
    if (!VirtualDisplay::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();

    TempDir dir;
    auto run =
        RunHedgerow({"--scene", "Showcase", "--window", "1280x720", "--fixed-dt", "0.0166666667",
                     "--seed", "3", "--seconds", "1", "--screenshot", dir.File("window.png"),
                     "--prefs", dir.File("prefs.db"), "--trace", dir.File("trace.jsonl")},
                    display.WindowEnvironment());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("playing headless"), std::string::npos) << run.output;
    ExpectShowcaseLooksRight(PngImage::Load(dir.File("window.png")), 12);
}

}  // namespace
