/*
 * Draws small scenes and checks single pixels of the result against expected colours. A test
 * builds objects in the fixture's world with Sprite, Canvas and UIImage, usually calls Frame() to
 * render and read back the pixels, then samples points worked out by hand from the scale. Objects
 * stay in the world between frames, so many tests change one field and draw again to show that
 * this change alone made the difference. The Painter and screenshot tests skip Frame() and do the
 * drawing and reading steps themselves.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/data/Assets.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIRect.h"
#include "engine/render/detail/Painter.h"
#include "engine/render/detail/TextureCache.h"
#include "render_fixture.h"
#include "support/RunProgram.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec3;
using render_test::ColourNear;
using render_test::kBlack;
using render_test::kBlue;
using render_test::kGreen;
using render_test::kRed;
using render_test::kWhite;

// A 320 × 180 screen with the camera at the origin showing 10 units up: 18 pixels per unit,
// the world origin at pixel (160, 90). The canvas is 1280 × 720 at a quarter pixel per unit.
class RenderDraw : public render_test::RenderFixture {
  protected:
    // The background is opaque black, so a black sample means that nothing was drawn there. The
    // sample points are worked out from this screen and camera size, so changing either shifts the
    // expected pixels.
    void SetUp() override {
        OpenDisplay({320, 180});
        AddCamera(5.0f, {0.0f, 0.0f, 0.0f, 1.0f});
    }

    // Tests keep the returned reference to change fields before the next frame. The 4 × 4 unit
    // size covers 72 × 72 pixels, so at the origin a sprite spans x 124..196 and y 54..126.
    SpriteRenderer& Sprite(const std::string& picture, Vec3 position, int order,
                           GameObject* parent = nullptr) {
        GameObject& o =
            world().CreateObject(picture, parent != nullptr ? &parent->transform() : nullptr);
        o.transform().SetPosition(position);
        auto* sprite = o.AddComponent<SpriteRenderer>();
        sprite->picture = LoadPicture(picture);
        sprite->size = {4, 4};
        sprite->sortingOrder = order;
        return *sprite;
    }

    GameObject& Canvas(int order = 0) {
        GameObject& canvas = world().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>()->sortingOrder = order;
        return canvas;
    }

    // Size and position are in canvas units, and the position is the offset of the image's centre
    // from its parent's centre: {-300, 0} puts it 75 pixels to the left. No picture is set, so the
    // image draws as a plain rectangle in its colour.
    engine::Image& UIImage(GameObject& parent, engine::Vec2 size, engine::Color color,
                           engine::Vec2 position = {0, 0}) {
        GameObject& o = world().CreateObject("Image", &parent.transform());
        o.AddComponent<engine::UIRect>()->size = size;
        o.transform().SetLocalPosition(position);
        auto* image = o.AddComponent<engine::Image>();
        image->color = color;
        return *image;
    }
};

// Sampling near two opposite corners shows that the colour reaches across the screen. The screen
// has the view's own 16:9 shape, so there are no bars to avoid.
TEST_F(RenderDraw, BackgroundIsTheMainCamerasColour) {
    engine::Camera::main(world())->backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    auto frame = Frame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(ColourNear(*frame, 5, 5, kGreen));
    EXPECT_TRUE(ColourNear(*frame, 315, 175, kGreen));
}

// The bars must stay black although the camera background is blue and a white image reaches far
// past the view. 240 - 180 leaves 60 rows, so the view covers y 30..210: rows 10 and 235 lie in
// the bars, rows 35 and 205 just inside the view.
TEST_F(RenderDraw, LetterboxBarsAreBlack) {
    OpenDisplay({320, 240});  // 4:3: the 16:9 view is 320 × 180, 30 pixels down
    engine::Camera::main(world())->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    GameObject& canvas = Canvas();
    UIImage(canvas, {4000, 4000}, {1, 1, 1, 1});  // larger than the view: clipped to it
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 10, kBlack));
    EXPECT_TRUE(ColourNear(*frame, 160, 235, kBlack));
    EXPECT_TRUE(ColourNear(*frame, 160, 35, kWhite));
    EXPECT_TRUE(ColourNear(*frame, 160, 205, kWhite));
}

// World y points up and screen y down, so (2, 1) becomes x 160 + 2 · 18 = 196 and y 90 - 1 · 18 =
// 72. The square spans x 160..232 and y 36..108: the outer red samples lie a few pixels inside two
// opposite corners, the black ones three pixels beyond the left, right and top edges.
TEST_F(RenderDraw, SpritesSitAtTheirWorldPosition) {
    Sprite("red.svg", {2, 1, 0}, 0);  // 72 pixels square centred at (196, 72)
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 196, 72, kRed));
    EXPECT_TRUE(ColourNear(*frame, 162, 40, kRed));
    EXPECT_TRUE(ColourNear(*frame, 230, 106, kRed));
    EXPECT_TRUE(ColourNear(*frame, 157, 72, kBlack));
    EXPECT_TRUE(ColourNear(*frame, 235, 72, kBlack));
    EXPECT_TRUE(ColourNear(*frame, 196, 33, kBlack));
}

TEST_F(RenderDraw, NaturalSizeAtOneHundredPixelsPerUnit) {
    SpriteRenderer& s = Sprite("left_red_right_blue.svg", {0, 0, 0}, 0);
    s.size = {0, 0};  // 200 × 100 pixels: 2 × 1 units, 36 × 18 on this screen
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 145, 90, kRed));
    EXPECT_TRUE(ColourNear(*frame, 175, 90, kBlue));
    EXPECT_TRUE(ColourNear(*frame, 140, 90, kBlack));
    EXPECT_TRUE(ColourNear(*frame, 160, 78, kBlack));
}

// Both sprites have the same size and place, so the centre pixel shows the one drawn last.
struct RenderSortCase {
    std::string name;
    int redOrder;
    int blueOrder;
    bool redFirst;  // created first, so earlier in hierarchy order
    render_test::Rgb expected;
};

class RenderDrawSorting : public RenderDraw,
                          public ::testing::WithParamInterface<RenderSortCase> {};

TEST_P(RenderDrawSorting, HigherOrderCoversLower) {
    const RenderSortCase& c = GetParam();
    // Creation order is varied apart from the sorting order because it decides ties: of two root
    // objects with equal orders, the later one is drawn on top.
    if (c.redFirst) {
        Sprite("red.svg", {0, 0, 0}, c.redOrder);
        Sprite("blue.svg", {0, 0, 0}, c.blueOrder);
    } else {
        Sprite("blue.svg", {0, 0, 0}, c.blueOrder);
        Sprite("red.svg", {0, 0, 0}, c.redOrder);
    }
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, c.expected));
}

// The two tie cases differ only in which sprite is created first: red first leaves blue on top,
// blue first leaves red. Negative orders compare as signed numbers, so -5 covers -10. Each name
// becomes part of a test name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    RenderOrders, RenderDrawSorting,
    ::testing::Values(RenderSortCase{"RedHigher", 2, 1, true, kRed},
                      RenderSortCase{"BlueHigher", 2, 3, true, kBlue},
                      RenderSortCase{"RedHigherCreatedLast", 60, 45, false, kRed},
                      RenderSortCase{"Negative", -5, -10, true, kRed},
                      RenderSortCase{"TieLaterWins", 7, 7, true, kBlue},
                      RenderSortCase{"TieLaterWinsOtherWay", 7, 7, false, kRed}),
    [](const auto& info) { return info.param.name; });

// With equal orders an object is followed by its children and then by the next root: red, blue,
// green. Green ends on top although blue was created last. Hiding green uncovers blue, which shows
// that the child was drawn after its parent.
TEST_F(RenderDraw, TiesFollowTheHierarchyNotCreation) {
    GameObject& parent = Sprite("red.svg", {0, 0, 0}, 3).gameObject();
    GameObject& later = Sprite("green.svg", {0, 0, 0}, 3).gameObject();
    Sprite("blue.svg", {0, 0, 0}, 3, &parent);  // a child of the first: drawn before `later`
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, kGreen));
    later.SetActive(false);
    frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, kBlue));
}

// Blue would cover red if its disabled renderer were drawn. Disabling a component and deactivating
// an object are separate switches, so each is tried by itself.
TEST_F(RenderDraw, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    SpriteRenderer& red = Sprite("red.svg", {0, 0, 0}, 0);
    SpriteRenderer& blue = Sprite("blue.svg", {0, 0, 0}, 1);
    blue.SetEnabled(false);
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, kRed));
    red.gameObject().SetActive(false);
    frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, kBlack));
}

// At 8 × 4 units the picture spans x 88..232 and its colours meet at x 160, so x 110 and 210 sit
// well inside the two halves. One sprite serves both passes, so a changed flip must also take
// effect in the next frame.
TEST_F(RenderDraw, FlipsMirrorThePicture) {
    struct Case {
        bool flipX;
        render_test::Rgb left;
        render_test::Rgb right;
    };
    SpriteRenderer& s = Sprite("left_red_right_blue.svg", {0, 0, 0}, 0);
    s.size = {8, 4};
    for (const Case c : {Case{false, kRed, kBlue}, Case{true, kBlue, kRed}}) {
        s.flipX = c.flipX;
        auto frame = Frame();
        EXPECT_TRUE(ColourNear(*frame, 110, 90, c.left)) << c.flipX;
        EXPECT_TRUE(ColourNear(*frame, 210, 90, c.right)) << c.flipX;
    }
}

// The turn swaps the sides: 144 × 72 pixels become x 124..196 by y 18..162. The sample at x 110
// would be red without the rotation.
TEST_F(RenderDraw, RotationTurnsThePicture) {
    SpriteRenderer& s = Sprite("left_red_right_blue.svg", {0, 0, 0}, 0);
    s.size = {8, 4};
    s.transform().SetRotation(90.0f);  // counter-clockwise: the left (red) half goes down
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 130, kRed));
    EXPECT_TRUE(ColourNear(*frame, 160, 50, kBlue));
    EXPECT_TRUE(ColourNear(*frame, 110, 90, kBlack));
}

// The order of the two steps shows in the result. Turning first would put red at the top, and
// mirroring left to right afterwards would leave it there.
TEST_F(RenderDraw, TurnedAndMirroredAtOnce) {
    SpriteRenderer& s = Sprite("left_red_right_blue.svg", {0, 0, 0}, 0);
    s.size = {8, 4};
    s.flipX = true;
    s.transform().SetRotation(-90.0f);  // mirrored (blue left), then turned clockwise: blue up
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 50, kBlue));
    EXPECT_TRUE(ColourNear(*frame, 160, 130, kRed));
}

TEST_F(RenderDraw, FillsTurnWithTheirImage) {
    GameObject& canvas = Canvas();
    engine::Image& image = UIImage(canvas, {400, 400}, {1, 1, 1, 1});
    image.picture = LoadPicture("left_red_right_blue.svg");
    image.fillMethod = engine::FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    image.transform().SetLocalRotation(90.0f);  // the image's left half now lies at the bottom
    auto frame = Frame();
    for (int x : {120, 160, 200}) {
        EXPECT_TRUE(ColourNear(*frame, x, 115, kRed)) << x;
        EXPECT_TRUE(ColourNear(*frame, x, 65, kBlack)) << x;
    }
}

// The colour multiplies the picture: white times green is green. White at alpha 0.5 over black
// comes to about 128 a channel, and the tolerance of 8 allows for rounding in the blend.
TEST_F(RenderDraw, ColourTintsAndFades) {
    SpriteRenderer& white = Sprite("white.svg", {0, 0, 0}, 0);
    white.color = {0.0f, 1.0f, 0.0f, 1.0f};
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, kGreen));
    white.color = {1.0f, 1.0f, 1.0f, 0.5f};
    frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, {128, 128, 128}, 8));
}

// Sorting order 10000 does not lift a sprite above a canvas of order 0. The blue square spans x
// 135..185, so x 130 shows that the sprite was drawn as well.
TEST_F(RenderDraw, CanvasCoversTheWorldWhateverItsOrder) {
    Sprite("red.svg", {0, 0, 0}, 10000);
    GameObject& canvas = Canvas();
    UIImage(canvas, {200, 200}, {0, 0, 1, 1});  // 50 pixels square at the centre
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, kBlue));
    EXPECT_TRUE(ColourNear(*frame, 130, 90, kRed));
}

TEST_F(RenderDraw, LaterSiblingsCoverEarlierOnes) {
    GameObject& canvas = Canvas();
    engine::Image& back = UIImage(canvas, {400, 400}, {1, 0, 0, 1});
    UIImage(canvas, {400, 400}, {0, 1, 0, 1});
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, kGreen));
    // Moves the red image from index 0 to the last place, so it is now drawn after the green one.
    // Both still cover the same square.
    back.transform().SetSiblingIndex(1);
    frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, kRed));
}

// The canvas of order 5 is created first, so drawing in creation order would bury it and fail the
// first check. The red parent spans x 60..260 and y 40..140, and its child is 25 pixels wide
// around x 160 - 300 / 4 = 85. The blue image spans x 110..210, which leaves the other two samples
// free.
TEST_F(RenderDraw, ChildrenCoverTheirParentAndCanvasesSortByOrder) {
    GameObject& top = Canvas(5);
    UIImage(top, {400, 400}, {0, 0, 1, 1});
    GameObject& bottom = Canvas(0);
    engine::Image& parent = UIImage(bottom, {800, 400}, {1, 0, 0, 1});
    UIImage(parent.gameObject(), {100, 100}, {0, 1, 0, 1}, {-300, 0});
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, kBlue));  // top canvas
    EXPECT_TRUE(ColourNear(*frame, 85, 90, kGreen));  // child over parent
    EXPECT_TRUE(ColourNear(*frame, 70, 60, kRed));    // parent
}

// The picture is twice as wide as high, so in a square rectangle it keeps the full width and half
// the height, y 40..140. Stretched, it spans y -10..190, so y 30 turns from black to red.
TEST_F(RenderDraw, ImagePicturesAndPreservedAspect) {
    GameObject& canvas = Canvas();
    engine::Image& image = UIImage(canvas, {800, 800}, {1, 1, 1, 1});
    image.picture = LoadPicture("left_red_right_blue.svg");
    image.preserveAspect = true;  // 800 × 400 units: 200 × 100 pixels at the centre
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 100, 90, kRed));
    EXPECT_TRUE(ColourNear(*frame, 220, 90, kBlue));
    EXPECT_TRUE(ColourNear(*frame, 160, 30, kBlack));
    image.preserveAspect = false;
    frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 100, 30, kRed));
}

struct RenderFillCase {
    std::string name;
    engine::FillMethod method;
    // The meaning depends on the method. Horizontal: 0 is left, 1 right. Vertical: 0 is bottom, 1
    // top. Radial360: the side where the sweep starts, 0 bottom, 1 right, 2 top.
    int origin;
    bool clockwise;
    float amount;
    // Filled or not: top-left, top-right, bottom-left, bottom-right quarters.
    bool tl, tr, bl, br;
};

class RenderDrawFill : public RenderDraw, public ::testing::WithParamInterface<RenderFillCase> {};

// Each of the four quarter samples is the middle of its quarter, so fills that end on the centre
// lines give a clear answer. A horizontal fill of 0.5 ends at x 160, 25 pixels away from the
// nearest sample.
TEST_P(RenderDrawFill, OnlyTheFilledPartShows) {
    const RenderFillCase& c = GetParam();
    GameObject& canvas = Canvas();
    engine::Image& image = UIImage(canvas, {400, 400}, {1, 1, 1, 1});  // x 110..210, y 40..140
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    auto frame = Frame();
    auto expect = [&](int x, int y, bool filled, const char* where) {
        EXPECT_TRUE(ColourNear(*frame, x, y, filled ? kWhite : kBlack)) << where;
    };
    expect(135, 65, c.tl, "top-left");
    expect(185, 65, c.tr, "top-right");
    expect(135, 115, c.bl, "bottom-left");
    expect(185, 115, c.br, "bottom-right");
    expect(100, 90, false, "outside");
}

using engine::FillMethod;
// A radial fill sweeps around the image's centre. Clockwise from the bottom it passes bottom-left,
// top-left, top-right and bottom-right, so 0.75 leaves only bottom-right empty. Counter-clockwise,
// the first quarter is bottom-right instead.
INSTANTIATE_TEST_SUITE_P(
    RenderFills, RenderDrawFill,
    ::testing::Values(RenderFillCase{"NoneIgnoresAmount", FillMethod::None, 0, true, 0.3f, true,
                                     true, true, true},
                      RenderFillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0, true, 0.5f,
                                     true, false, true, false},
                      RenderFillCase{"HorizontalFromRight", FillMethod::Horizontal, 1, true, 0.5f,
                                     false, true, false, true},
                      RenderFillCase{"HorizontalEmpty", FillMethod::Horizontal, 0, true, 0.0f,
                                     false, false, false, false},
                      RenderFillCase{"VerticalFromBottom", FillMethod::Vertical, 0, true, 0.5f,
                                     false, false, true, true},
                      RenderFillCase{"VerticalFromTop", FillMethod::Vertical, 1, true, 0.5f, true,
                                     true, false, false},
                      RenderFillCase{"RadialQuarterClockwise", FillMethod::Radial360, 0, true,
                                     0.25f, false, false, true, false},
                      RenderFillCase{"RadialQuarterCounterClockwise", FillMethod::Radial360, 0,
                                     false, 0.25f, false, false, false, true},
                      RenderFillCase{"RadialThreeQuarters", FillMethod::Radial360, 0, true, 0.75f,
                                     true, true, true, false},
                      RenderFillCase{"RadialHalfFromTop", FillMethod::Radial360, 2, true, 0.5f,
                                     false, true, false, true},
                      RenderFillCase{"RadialQuarterFromRight", FillMethod::Radial360, 1, true,
                                     0.25f, false, false, false, true},
                      RenderFillCase{"RadialFull", FillMethod::Radial360, 0, true, 1.0f, true, true,
                                     true, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(RenderDraw, ParticlesAreDrawnInTheirSortingOrder) {
    Sprite("red.svg", {0, 0, 0}, 0);
    GameObject& o = world().CreateObject("Sparks");
    auto* sparks = o.AddComponent<engine::ParticleSystem>();
    // With no speed, no emission over time and equal start and end values, the particles stand
    // still and look the same at any age. The three from Emit therefore lie on top of each other
    // at the origin.
    sparks->startSpeedMin = sparks->startSpeedMax = 0.0f;
    sparks->rateOverTime = 0.0f;
    sparks->lifetime = 10.0f;
    sparks->startSize = sparks->endSize = 2.0f;
    sparks->startColor = sparks->endColor = {0, 1, 0, 1};
    sparks->sortingOrder = 5;
    sparks->Emit(3);
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, kGreen));
    // A particle of 2 units is 36 pixels across and reaches up to y 72. The sprite begins at y 54,
    // so y 60 is still on it.
    EXPECT_TRUE(ColourNear(*frame, 160, 60, kRed));  // outside the dot
    sparks->sortingOrder = -1;
    frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, kRed));
}

TEST_F(RenderDraw, FiguresDrawTheirPose) {
    // A minimal figure: one bone and one slot, whose `attachment` gives the name of the entry in
    // `attachments` to show.
    auto figure = std::make_shared<engine::FigureData>();
    figure->path = "figures/box.json";
    figure->bones = {engine::BoneData{.name = "root"}};
    engine::SlotData slot;
    slot.name = "body";
    slot.attachment = "box";
    slot.attachments = {engine::AttachmentData{
        .name = "box", .picture = "pictures/blue.svg", .x = 1.0f, .width = 2.0f, .height = 2.0f}};
    figure->slots = {slot};

    GameObject& o = world().CreateObject("Figure");
    // The object's x of -3 plus the attachment's offset of 1 gives the sprite's centre, x -2. The
    // blue sample depends on both being applied.
    o.transform().SetPosition({-3, 0, 0});
    auto* skeleton = o.AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(engine::AssetRef<engine::FigureData>(figure, figure->path));
    skeleton->SetSortingOrder(4);
    Sprite("red.svg", {-2, 0, 0}, 3);
    // The attachment is 2 units square at x -2: 36 pixels around (124, 90), over the sprite.
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 124, 90, kBlue));
    // The attachment spans x 106..142 and the sprite x 88..160, so x 100 is on the sprite alone.
    EXPECT_TRUE(ColourNear(*frame, 100, 90, kRed));
    skeleton->SetSortingOrder(2);
    frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 124, 90, kRed));
}

// A controller resting in one state that shows its object at the given alpha.
engine::AssetRef<engine::AnimatorData> FadeController(float alpha, bool visible = true) {
    // The tween starts and ends at the same value, so the alpha does not depend on how long the
    // state has been running.
    auto data = std::make_shared<engine::AnimatorData>();
    data->path = "animators/fade.json";
    engine::AnimatorStateData state;
    state.name = "faded";
    state.alpha = engine::Tween<float>{alpha, alpha};
    state.visible = visible;
    data->states = {state};
    return engine::AssetRef<engine::AnimatorData>(data, data->path);
}

TEST_F(RenderDraw, AnimatorAlphaFadesTheObjectAndItsChildren) {
    GameObject& canvas = Canvas();
    engine::Image& panel = UIImage(canvas, {800, 400}, {1, 1, 1, 1});
    UIImage(panel.gameObject(), {100, 100}, {0, 1, 0, 1}, {-300, 0});
    // The centre lands at (160 + 6 · 18, 90 - 3 · 18) = (268, 36), just clear of the panel, which
    // ends at x 260 and begins at y 40.
    SpriteRenderer& sprite = Sprite("white.svg", {6, 3, 0}, 0);
    for (GameObject* o : {&panel.gameObject(), &sprite.gameObject()}) {
        o->AddComponent<engine::Animator>()->SetController(FadeController(0.5f));
    }
    // Comes after the controllers are set and before the frame is drawn, so that the frame shows
    // their state. The second half keeps the same order.
    tw.Step(1);
    auto frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, {128, 128, 128}, 8));  // the panel
    EXPECT_TRUE(ColourNear(*frame, 85, 90, {64, 191, 64}, 8));     // its child, over the panel
    EXPECT_TRUE(ColourNear(*frame, 268, 36, {128, 128, 128}, 8));  // the sprite

    // Alpha is 1 here, so only the `visible` flag can hide the panel, and its child has to vanish
    // with it.
    panel.gameObject().GetComponent<engine::Animator>()->SetController(FadeController(1.0f, false));
    tw.Step(1);
    frame = Frame();
    EXPECT_TRUE(ColourNear(*frame, 160, 90, kBlack));
    EXPECT_TRUE(ColourNear(*frame, 85, 90, kBlack));
}

TEST_F(RenderDraw, TurnedQuadsOfTrianglesKeepTheirOrientation) {
    engine::Painter painter(display->renderer());
    engine::PictureRef picture = LoadPicture("left_red_right_blue.svg");
    SDL_Texture* texture = renderer->textures().Get(*picture, {200, 100}, tw.log);
    ASSERT_NE(texture, nullptr);
    // Turned a quarter counter-clockwise: the picture's left edge lies along the bottom.
    const engine::ScreenQuad quad{engine::Vec2{60, 140}, {60, 40}, {260, 40}, {260, 140}};
    // The test does not go through Frame(), so it clears the screen itself before drawing.
    SDL_SetRenderDrawColor(display->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(display->renderer());
    // Fan points are fractions of the picture, placed on the quad's corners in the order top-left,
    // top-right, bottom-right, bottom-left. {0, 0} lands on (60, 140) and {0, 1} on (260, 140),
    // which puts the red left edge at y 140. These four points take in the whole picture.
    const std::vector<engine::Vec2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    painter.DrawFan(texture, quad, whole, {255, 255, 255, 255});
    auto frame = display->ReadPixels();
    EXPECT_TRUE(ColourNear(*frame, 160, 130, kRed));
    EXPECT_TRUE(ColourNear(*frame, 160, 50, kBlue));
}

TEST_F(RenderDraw, ScreenshotsAreThePixelsDrawn) {
    Sprite("red.svg", {-3, 0, 0}, 0);
    Sprite("blue.svg", {3, 0, 0}, 0);
    renderer->Render(world());
    const testing_support::TempDir dir;
    const std::string path = dir.File("shot.png");
    std::string error;
    ASSERT_TRUE(display->SaveScreenshot(path, &error)) << error;
    engine::SurfacePtr loaded(IMG_Load(path.c_str()));
    ASSERT_TRUE(loaded);
    // A PNG may load in another pixel layout than the screen's, so it is converted to one fixed
    // 32-bit layout before pixels are sampled.
    engine::SurfacePtr shot(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 180);
    // The squares' centres are at 160 ± 3 · 18, so x 106 and 214. Red ends at x 142 and blue
    // begins at x 178, which leaves x 160 in the gap.
    EXPECT_TRUE(ColourNear(*shot, 106, 90, kRed));
    EXPECT_TRUE(ColourNear(*shot, 214, 90, kBlue));
    EXPECT_TRUE(ColourNear(*shot, 160, 90, kBlack));
}

}  // namespace
