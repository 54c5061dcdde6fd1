/*
 * Loads templates and pictures through the asset system and checks what arrives in the render
 * components. The first tests compare loaded fields with the values expected from the template
 * files, also on an instantiated copy, and drive a particle system by messages. A parameterised
 * test loads faulty templates and looks for the right file name in the error text. The last test
 * walks the shipped pictures folder and turns each picture found there into a texture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/data/Assets.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/UIRect.h"
#include "engine/render/detail/TextureCache.h"
#include "render_fixture.h"

namespace {

using engine::GameObject;
using engine::Template;

class RenderContent : public render_test::RenderFixture {
  protected:
    // Takes a bare file name and adds the folder. On failure the result is null and error holds
    // the reason, which the tests print.
    std::shared_ptr<Template> Load(const std::string& name, std::string& error) {
        return tw.assets->TryLoad<Template>("templates/" + name, error);
    }
};

TEST_F(RenderContent, UIFieldsAndEnumsLoadByName) {
    std::string error;
    auto hud = Load("hud.json", error);
    ASSERT_TRUE(hud) << error;
    EXPECT_EQ(hud->root->GetComponent<engine::Canvas>()->sortingOrder, 3);
    // The bar is the first child of the root and the count text the first child of the bar, so
    // reordering children in hud.json breaks these lookups.
    const GameObject& bar = hud->root->transform().GetChild(0).gameObject();
    const auto* rect = bar.GetComponent<engine::UIRect>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->size, (engine::Vec2{200, 60}));
    EXPECT_EQ(rect->pivot, (engine::Vec2{0, 1}));
    EXPECT_EQ(rect->anchor, (engine::Vec2{0, 1}));
    const auto* image = bar.GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->picture);
    EXPECT_EQ(image->picture.path(), "pictures/red.svg");
    EXPECT_FLOAT_EQ(image->picture->naturalSize.x, 100.0f);
    // The expected alpha is an 8-bit value scaled to 0..1: 128 / 255 is about 0.502, hence the
    // small tolerance instead of an exact comparison.
    EXPECT_NEAR(image->color.a, 128.0f / 255.0f, 1e-4f);
    EXPECT_EQ(image->fillMethod, engine::FillMethod::Radial360);
    EXPECT_EQ(image->fillOrigin, 2);
    EXPECT_FALSE(image->fillClockwise);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    EXPECT_TRUE(image->preserveAspect);

    const GameObject& count = bar.transform().GetChild(0).gameObject();
    EXPECT_EQ(count.GetComponent<engine::UIRect>()->stretch, engine::UIStretch::Both);
    const auto* text = count.GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Tiếng Việt");
    EXPECT_FLOAT_EQ(text->fontSize, 30.0f);
    EXPECT_EQ(text->color, (engine::Color{1, 1, 0, 1}));
    EXPECT_EQ(text->horizontalAlignment, engine::HorizontalAlignment::Right);
    EXPECT_EQ(text->verticalAlignment, engine::VerticalAlignment::Bottom);
    EXPECT_FALSE(text->wrap);
}

TEST_F(RenderContent, WorldRendererFieldsLoadAndCopy) {
    std::string error;
    auto field = Load("field.json", error);
    ASSERT_TRUE(field) << error;
    GameObject& copy = world().Instantiate(*field->root);
    // The same checks run on the loaded template and then on its copy, so a field that loads but
    // is not carried over by Instantiate fails on the second pass.
    for (const GameObject* o : {field->root.get(), &copy}) {
        const auto* camera = o->GetComponent<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_FLOAT_EQ(camera->orthographicSize, 4.5f);
        // 64 / 255 is about 0.251, again an 8-bit channel scaled to 0..1.
        EXPECT_NEAR(camera->backgroundColor.b, 64.0f / 255.0f, 1e-4f);

        const auto* sprite = o->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->picture.path(), "pictures/left_red_right_blue.svg");
        EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
        EXPECT_TRUE(sprite->flipX);
        EXPECT_FALSE(sprite->flipY);
        EXPECT_EQ(sprite->size, (engine::Vec2{3, 1.5f}));
        EXPECT_EQ(sprite->pivot, (engine::Vec2{0.5f, 0}));
        EXPECT_EQ(sprite->sortingOrder, 45);

        const auto* p = o->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->duration, 2.0f);
        EXPECT_FALSE(p->looping);
        EXPECT_FALSE(p->playOnAwake);
        EXPECT_FLOAT_EQ(p->lifetime, 0.75f);
        EXPECT_FLOAT_EQ(p->startSpeedMin, 1.0f);
        EXPECT_FLOAT_EQ(p->startSpeedMax, 2.0f);
        EXPECT_FLOAT_EQ(p->direction, 45.0f);
        EXPECT_FLOAT_EQ(p->spread, 20.0f);
        EXPECT_FLOAT_EQ(p->radius, 0.1f);
        EXPECT_EQ(p->gravity, (engine::Vec2{0, -3}));
        EXPECT_FLOAT_EQ(p->startSize, 0.3f);
        EXPECT_FLOAT_EQ(p->endSize, 0.0f);
        EXPECT_FLOAT_EQ(p->endColor.a, 0.0f);
        EXPECT_FLOAT_EQ(p->rateOverTime, 5.0f);
        EXPECT_EQ(p->burstCount, 7);
        EXPECT_EQ(p->maxParticles, 40);
        EXPECT_EQ(p->picture.path(), "pictures/white.svg");
        EXPECT_EQ(p->sortingOrder, 46);
    }
    // playOnAwake is false in this template, so instantiating it must not emit the burst of 7.
    EXPECT_EQ(copy.GetComponent<engine::ParticleSystem>()->particleCount(), 0);
}

TEST_F(RenderContent, MessagesPlayAndStopParticles) {
    std::string error;
    auto field = Load("field.json", error);
    ASSERT_TRUE(field) << error;
    GameObject& copy = world().Instantiate(*field->root);
    auto* p = copy.GetComponent<engine::ParticleSystem>();
    // SendMessage returning true shows that something on the object handled the name.
    EXPECT_TRUE(world().SendMessage(copy, "Play"));
    EXPECT_TRUE(p->isPlaying());
    // The whole burst is there straight after Play, without the test advancing time. The 7 is the
    // burstCount checked in the test above.
    EXPECT_EQ(p->particleCount(), 7);
    EXPECT_TRUE(world().SendMessage(copy, "Stop"));
    EXPECT_FALSE(p->isPlaying());
}

struct RenderErrorCase {
    std::string file;
    std::string named;  // the file the message names: the template, or the bad picture itself
};

class RenderContentErrors : public RenderContent,
                            public ::testing::WithParamInterface<RenderErrorCase> {};

TEST_P(RenderContentErrors, NameTheFileAtFault) {
    std::string error;
    // Failure has to come back as a null pointer with error filled in.
    EXPECT_FALSE(Load(GetParam().file, error));
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
}

// In most cases the template itself is named, even when the picture it refers to is missing. In
// the last case the picture exists but cannot be read, so the message has to name the picture
// instead.
INSTANTIATE_TEST_SUITE_P(
    RenderFields, RenderContentErrors,
    ::testing::Values(RenderErrorCase{"bad_fillMethod.json", "bad_fillMethod.json"},
                      RenderErrorCase{"bad_stretch.json", "bad_stretch.json"},
                      RenderErrorCase{"bad_orthographicSize.json", "bad_orthographicSize.json"},
                      RenderErrorCase{"bad_startSpeedMax.json", "bad_startSpeedMax.json"},
                      RenderErrorCase{"bad_fontSize.json", "bad_fontSize.json"},
                      RenderErrorCase{"bad_missing_picture.json", "bad_missing_picture.json"},
                      RenderErrorCase{"bad_picture.json", "pictures/not_a_picture.svg"}));

// Every picture the game ships: readable, sized, and rasterised into a texture.
TEST_F(RenderContent, ShippedPicturesLoadAndRasterise) {
    testing_support::TestWorld game(HEDGEROW_ASSETS_DIR);
    // This world has its own assets, separate from the fixture's, so the render types are
    // registered on them before the first picture is loaded.
    engine::RegisterRenderAssets(*game.assets);
    // Has to come before the cache, which is built on the renderer of this display.
    OpenDisplay({64, 64});
    engine::TextureCache cache(display->renderer());
    const std::filesystem::path root = std::filesystem::path(HEDGEROW_ASSETS_DIR) / "pictures";
    // Stops here with a clear message, because the directory iterator below would throw on a
    // missing folder.
    ASSERT_TRUE(std::filesystem::is_directory(root)) << "no shipped pictures at " << root;
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        // The comparison is case-sensitive, so a file ending in .PNG would be skipped.
        if (!entry.is_regular_file() || (ext != ".svg" && ext != ".png")) {
            continue;
        }
        // Rebuilds the asset path with forward slashes on any platform: a file icons/a.svg below
        // the root becomes pictures/icons/a.svg.
        const std::string path =
            "pictures/" + std::filesystem::relative(entry.path(), root).generic_string();
        std::string error;
        auto picture = game.assets->TryLoad<engine::Picture>(path, error);
        // An unreadable picture ends the test, since the next line dereferences it. A failed
        // texture is only recorded and the walk goes on.
        ASSERT_TRUE(picture) << error;
        EXPECT_NE(cache.Get(*picture, {64, 64}, game.log), nullptr) << path;
        ++checked;
    }
    // Keeps an empty folder, or one without matching extensions, from passing unnoticed.
    EXPECT_GT(checked, 0);
}

}  // namespace
