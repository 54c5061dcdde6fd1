// Every scene, drawn as a phone shows it at 16:9, 19.5:9 and 21:9, in English and Vietnamese: no
// text runs out of its box and nothing is cut off at the screen's edges. The screenshots are kept
// in test-output/scenes of the build folder.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ObjectTree.h"
#include "engine/input/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Display.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Text.h"
#include "engine/render/UILayout.h"
#include "engine/render/UIRect.h"
#include "game/GameTypes.h"
#include "game/settings/DeviceLanguage.h"
#include "support/TestWorld.h"

namespace {

// The canvas is 720 units high here, so 1080 / 720 gives 1.5. The 1080 of the headless display and
// the ±360 in Problems belong to the same figure: a change to one needs the others changed too, or
// boxes and texts are measured at different scales.
constexpr float kScale = 1.5f;      // pixels per canvas unit at a height of 1080
constexpr float kTolerance = 3.0f;  // pixels a glyph's edge may pass its box

struct ScreenShape {
    const char* name;
    int width;
};
// Widths go with a height of 1080, for example 1080 × 19.5 / 9 = 2340. The suite's second
// parameter is an index into this table, so its range and the names in ParamName follow the same
// order and length.
constexpr ScreenShape kShapes[] = {{"16x9", 1920}, {"19.5x9", 2340}, {"21x9", 2520}};

// One view of a scene: its name, how to get there once the scene is open, and how long to let
// it settle.
struct View {
    std::string name;
    std::string scene;
    // May be null, when the scene is checked just as it opens. It runs after the scene's first
    // step and before the settling time.
    std::function<void(engine::World&)> setUp;
    double settle = 1.0;
};

// Sets only the animator's flag; the panel moves in while the view settles. A path that finds
// nothing changes nothing, and an object that is found must carry an Animator.
void Show(engine::World& world, const std::string& path) {
    if (engine::GameObject* panel = world.Find(path)) {
        panel->GetComponent<engine::Animator>()->SetBool("show", true);
    }
}

// Calls the button component directly, with no pointer event, so the click does not depend on
// where the button lies at a given screen shape.
void Click(engine::World& world, const std::string& path) {
    if (engine::GameObject* button = world.Find(path)) {
        button->GetComponent<engine::Button>()->Click();
    }
}

// Each name becomes part of a screenshot's file name, so two views of the same name would
// overwrite each other's picture.
std::vector<View> Views() {
    std::vector<View> views = {
        {"loading", "Loading", nullptr, 3.0},
        {"home", "Menu", nullptr, 2.0},
        {"level-select", "Level", nullptr, 0.5},
        {"pre-battle-table", "Game", nullptr, 1.5},
        {"pre-battle-shop", "Game",
         [](engine::World& w) { Click(w, "Canvas/Table/Board/OpenShop"); }, 1.5},
        {"exit-scene", "Finish", nullptr, 0.5},
        {"pre-battle-four-chosen", "Game",
         [](engine::World& w) {
             // Clicks PlantCard0 to PlantCard3 one after the other, with no step of the world
             // between them.
             for (int id = 0; id < 4; ++id) {
                 Click(w, "Canvas/Table/Board/Plants/PlantCard" + std::to_string(id));
             }
         },
         1.5},
        {"shop", "Menu",
         [](engine::World& w) {
             Show(w, "Popups/ShopPanel");
             Click(w, "Popups/ShopPanel/Cards/ShopCard5");
         }},
    };
    // One string gives both the view's name and the object's path: GamePause becomes
    // battle-GamePause and Popups/GamePause. It must therefore match the object's name in the
    // scene. The path is captured by value because the function is called long after this loop's
    // variable is gone.
    for (const char* panel : {"GameVictory", "GameDefead", "GamePause"}) {
        const std::string path = std::string("Popups/") + panel;
        views.push_back(
            {std::string("battle-") + panel, "Game", [path](engine::World& w) { Show(w, path); }});
    }
    for (const char* panel : {"Setting", "Quit", "GiftBox", "NoGiftBox", "OKGiftBox"}) {
        const std::string path = std::string("Popups/") + panel;
        views.push_back(
            {std::string("home-") + panel, "Menu", [path](engine::World& w) { Show(w, path); }});
    }
    return views;
}

// A language (Vietnamese or not) and a screen shape.
class SceneSmokeTest : public ::testing::TestWithParam<std::tuple<bool, int>> {
  protected:
    // FontOfSize opens fonts through SDL_ttf itself, which must be initialised before the first of
    // them.
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
};

// The game's font at a pixel size, opened once for the whole test program.
TTF_Font* FontOfSize(const std::string& path, int pixels) {
    // Keyed by size alone, so every call has to pass the same path, as the test does. The map owns
    // the fonts, and callers must not close them. A font that fails to open is kept as null, so
    // that size is not tried again.
    static std::map<int, std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>> fonts;
    auto it = fonts.find(pixels);
    if (it == fonts.end()) {
        it = fonts
                 .emplace(pixels, std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>(
                                      TTF_OpenFont(path.c_str(), pixels), TTF_CloseFont))
                 .first;
    }
    return it->second.get();
}

// What is wrong with one view as drawn: texts wider or taller than their boxes, elements past
// the canvas edges.
std::vector<std::string> Problems(engine::World& world, float canvasWidth,
                                  const std::string& fontPath) {
    std::vector<std::string> problems;
    // The canvas has its origin in the middle: a width of 1280 units runs from -640 to 640.
    const engine::CanvasRect canvas{{-canvasWidth / 2, -360.0f}, {canvasWidth / 2, 360.0f}};
    // A std::function rather than auto, because the lambda calls itself by this name.
    std::function<void(engine::GameObject&, const std::string&)> walk =
        [&](engine::GameObject& object, const std::string& path) {
            const std::string here = path.empty() ? object.name() : path + "/" + object.name();
            // Returning here leaves out the children too, since nothing below an inactive object
            // is shown. A transparent object, in contrast, only skips its own checks and its
            // children are still walked.
            if (!object.activeSelf()) {
                return;
            }
            if (object.GetComponent<engine::UIRect>() != nullptr &&
                engine::InheritedAlpha(object) > 0.01f) {
                const engine::CanvasRect rect = engine::UICanvasRect(object);
                // An element that covers the whole canvas may reach past it, as a background has
                // to on more than one shape. On a 1280-unit canvas, one from -700 to 700 that also
                // fills the height is exempt.
                const bool backdrop = rect.min.x <= canvas.min.x && rect.max.x >= canvas.max.x &&
                                      rect.min.y <= canvas.min.y && rect.max.y >= canvas.max.y;
                // A rectangle with neither image nor text only arranges others, so its own edges
                // cannot be seen to be cut off.
                const bool drawn = object.GetComponent<engine::Image>() != nullptr ||
                                   object.GetComponent<engine::Text>() != nullptr;
                // One unit of slack absorbs rounding in the layout: on a canvas starting at -640,
                // a left edge at -641 passes and one at -642 is reported.
                if (drawn && !backdrop &&
                    (rect.min.x < canvas.min.x - 1 || rect.max.x > canvas.max.x + 1 ||
                     rect.min.y < canvas.min.y - 1 || rect.max.y > canvas.max.y + 1)) {
                    problems.push_back(here + " is cut off by the screen's edge");
                }
                const auto* text = object.GetComponent<engine::Text>();
                auto* uiRect = object.GetComponent<engine::UIRect>();
                if (text != nullptr && !text->text.empty() && uiRect != nullptr) {
                    const float boxW = rect.size().x * kScale;
                    const float boxH = rect.size().y * kScale;
                    // The scale the element gets on the canvas, which its glyphs share. With a
                    // size of 200 shown 240 wide, zoom is 1.2, and a font size of 20 is measured
                    // at 20 × 1.5 × 1.2 = 36 px. A width of 0 would divide by zero, so it counts
                    // as unscaled.
                    const float zoom = uiRect->size.x > 0 ? rect.size().x / uiRect->size.x : 1.0f;
                    const int px = static_cast<int>(std::lround(text->fontSize * kScale * zoom));
                    TTF_Font* font = FontOfSize(fontPath, px);
                    if (font == nullptr) {
                        // Without the font the text cannot be measured: a failure, never a
                        // check passed by skipping it.
                        problems.push_back(here + ": the font " + fontPath + " does not open at " +
                                           std::to_string(px) + " px (" + TTF_GetError() + ")");
                    } else {
                        // A wrapped text is broken at the box's width, so too much of it shows up
                        // as height. With 0, lines end only at newlines, so too long a line shows
                        // up as width.
                        const Uint32 wrap = text->wrap ? static_cast<Uint32>(std::floor(boxW)) : 0;
                        SDL_Surface* drawnText = TTF_RenderUTF8_Blended_Wrapped(
                            font, text->text.c_str(), SDL_Color{0, 0, 0, 255}, wrap);
                        if (drawnText != nullptr) {
                            if (drawnText->w > boxW + kTolerance ||
                                drawnText->h > boxH + kTolerance) {
                                problems.push_back(here + ": \"" + text->text + "\" is " +
                                                   std::to_string(drawnText->w) + "x" +
                                                   std::to_string(drawnText->h) +
                                                   " px in a box of " +
                                                   std::to_string(static_cast<int>(boxW)) + "x" +
                                                   std::to_string(static_cast<int>(boxH)));
                            }
                            SDL_FreeSurface(drawnText);
                        }
                    }
                }
            }
            for (engine::GameObject* child : object.transform().children()) {
                walk(*child, here);
            }
        };
    // Only roots that are canvases are measured; world objects have no place in canvas units.
    for (engine::GameObject* root : world.roots()) {
        if (root->GetComponent<engine::Canvas>() != nullptr) {
            walk(*root, "");
        }
    }
    return problems;
}

TEST_P(SceneSmokeTest, EveryViewFitsTheScreen) {
    const bool vietnamese = std::get<0>(GetParam());
    const ScreenShape& shape = kShapes[std::get<1>(GetParam())];
    const std::string lang = vietnamese ? "vi" : "en";
    const std::string folder = std::string(HEDGEROW_TEST_OUTPUT) + "/scenes";
    std::filesystem::create_directories(folder);
    const std::string fontPath = engine::kDefaultFontPath;
    {
        std::string error;
        // Declared before the renderer that draws to it, and so destroyed after it.
        auto display = engine::Display::OpenHeadless({shape.width, 1080}, &error);
        ASSERT_TRUE(display) << error;
        // One renderer for every view of a shape: the pictures are drawn into textures once.
        engine::RenderSystem renderer(*display);
        for (const View& view : Views()) {
            SCOPED_TRACE(view.name + " " + shape.name + " " + lang);
            // A fresh world for each view, so that no open panel or chosen plant carries over into
            // the next.
            testing_support::TestWorld t;
            engine::RegisterEngineTypes(t.types);
            game::RegisterGameTypes(t.types);
            engine::FileSceneSource scenes(*t.assets);
            engine::World& world = t.world();
            world.SetSceneSource(&scenes);
            world.AddSystem(std::make_unique<game::DeviceLanguage>(vietnamese));
            // Set before any scene loads, so that layouts start from this shape's size.
            engine::Screen::Of(world).SetSize(display->outputSize());
            // The home screen writes the texts of the language, as before every scene but the
            // first loading screen; a few levels are open.
            t.prefs.SetInt("Unlock_Level", 5);
            ASSERT_TRUE(world.LoadSceneNow("Menu"));
            t.Step();
            // The menu is already open for its own views and is not loaded a second time.
            if (view.scene != "Menu") {
                ASSERT_TRUE(world.LoadSceneNow(view.scene));
            }
            // The scene gets one step before setUp looks up its objects and clicks them.
            t.Step();
            if (view.setUp) {
                view.setUp(world);
            }
            t.StepSeconds(view.settle);
            renderer.Render(world);
            const std::string shot =
                folder + "/" + view.name + "-" + shape.name + "-" + lang + ".png";
            EXPECT_TRUE(display->SaveScreenshot(shot, &error)) << error;
            // The pixel width is turned into canvas units: 2340 / 1.5 = 1560. Problems are added
            // as non-fatal failures, so one run lists them for all views, whereas a scene that
            // does not load ends the test for this language and shape.
            for (const std::string& problem : Problems(world, shape.width / kScale, fontPath)) {
                ADD_FAILURE() << problem;
            }
        }
    }
}

std::string ParamName(const ::testing::TestParamInfo<std::tuple<bool, int>>& info) {
    static const char* const kShapeNames[] = {"16x9", "19x9", "21x9"};
    return std::string(std::get<0>(info.param) ? "Vietnamese" : "English") + "_" +
           kShapeNames[std::get<1>(info.param)];
}

// Two languages by three shapes make six tests. The end of Range is exclusive, giving the indices
// 0 to 2 of kShapes.
INSTANTIATE_TEST_SUITE_P(EveryShape, SceneSmokeTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Range(0, 3)), ParamName);

}  // namespace
