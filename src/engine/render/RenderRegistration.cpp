/*
 * Describes the render components and the picture assets to the type registry and the asset store.
 * Each component is a chain that pairs strings with pointers to members, and some chains end in an
 * AfterLoad check that looks at the filled component and reports bad values through the
 * LoadContext. Checks sit there because some rules compare two fields. Pictures are registered
 * apart from the components, by a loader and a folder rule that meet in the same C++ type.
 */
#include "engine/render/RenderRegistration.h"

#include <cmath>
#include <sstream>

#include "engine/data/Assets.h"
#include "engine/data/ContentBounds.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/GridLayout.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Picture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/UIRect.h"

namespace engine {

namespace {

// A UI size within kMaxContentExtent along each axis (negative sizes shrink a stretched element).
void CheckUISize(const UIRect& rect, LoadContext& ctx) {
    // The sign is ignored, so -200 is held to the same limit as 200, and a side exactly at the
    // limit passes. Written as what is accepted, the test also sends NaN to the error below, since
    // a comparison with NaN is false.
    if (std::fabs(rect.size.x) <= kMaxContentExtent &&
        std::fabs(rect.size.y) <= kMaxContentExtent) {
        return;
    }
    std::ostringstream text;
    text << "size (" << rect.size.x << ", " << rect.size.y << ") is beyond " << kMaxContentExtent
         << " canvas units: the element would cover the screen or vanish";
    // When the loaded value has a size member, the error is raised from inside it, which ties the
    // message to that member rather than to the component as a whole.
    if (ctx.value().contains("size")) {
        ctx.InMember("size", [&] { ctx.Fail(text.str()); });
    }
    ctx.Fail(text.str());
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& types) {
    // The strings are tied to the enumerators, and the numbers are taken from the enumerators
    // themselves, so reordering an enum needs no change here, while a new enumerator needs its own
    // pair to be known by name.
    types.Enum<FillMethod>("FillMethod", {{"None", static_cast<int>(FillMethod::None)},
                                          {"Horizontal", static_cast<int>(FillMethod::Horizontal)},
                                          {"Vertical", static_cast<int>(FillMethod::Vertical)},
                                          {"Radial360", static_cast<int>(FillMethod::Radial360)}});
    types.Enum<HorizontalAlignment>("HorizontalAlignment",
                                    {{"Left", static_cast<int>(HorizontalAlignment::Left)},
                                     {"Center", static_cast<int>(HorizontalAlignment::Center)},
                                     {"Right", static_cast<int>(HorizontalAlignment::Right)}});
    types.Enum<VerticalAlignment>("VerticalAlignment",
                                  {{"Top", static_cast<int>(VerticalAlignment::Top)},
                                   {"Middle", static_cast<int>(VerticalAlignment::Middle)},
                                   {"Bottom", static_cast<int>(VerticalAlignment::Bottom)}});
    types.Enum<UIStretch>("UIStretch", {{"None", static_cast<int>(UIStretch::None)},
                                        {"Horizontal", static_cast<int>(UIStretch::Horizontal)},
                                        {"Vertical", static_cast<int>(UIStretch::Vertical)},
                                        {"Both", static_cast<int>(UIStretch::Both)}});

    types.Component<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .AfterLoad([](Camera& camera, LoadContext& ctx) {
            // The negated form rejects 0, negative values and NaN together; a plain test for <= 0
            // would let NaN through.
            if (!(camera.orthographicSize > 0.0f)) {
                ctx.Fail("orthographicSize must be above 0");
            }
        });

    // A size without two positive sides is valid here: drawnSize() then uses the picture's natural
    // size, so a 256 by 128 picture is drawn 2.56 by 1.28 units at 100 pixels per unit.
    types.Component<SpriteRenderer>("SpriteRenderer")
        .Field("picture", &SpriteRenderer::picture)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);

    types.Component<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("startSpeedMin", &ParticleSystem::startSpeedMin)
        .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("radius", &ParticleSystem::radius)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("picture", &ParticleSystem::picture)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .AfterLoad([](ParticleSystem& system, LoadContext& ctx) {
            // Equal speeds pass and give a range of one value; a minimum of 5 with a maximum of 3
            // fails.
            if (system.startSpeedMax < system.startSpeedMin) {
                ctx.Fail("startSpeedMax is below startSpeedMin");
            }
            // Zero is accepted for all four; only values below it fail.
            if (system.lifetime < 0.0f || system.rateOverTime < 0.0f || system.burstCount < 0 ||
                system.maxParticles < 0) {
                ctx.Fail("lifetime, rateOverTime, burstCount and maxParticles cannot be negative");
            }
        });

    types.Component<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);

    types.Component<GridLayout>("GridLayout")
        .Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("columns", &GridLayout::columns)
        .Field("padding", &GridLayout::padding);
    types.Component<UIRect>("UIRect")
        .Field("size", &UIRect::size)
        .Field("pivot", &UIRect::pivot)
        .Field("anchor", &UIRect::anchor)
        .Field("stretch", &UIRect::stretch)
        .AfterLoad(CheckUISize);

    types.Component<Image>("Image")
        .Field("picture", &Image::picture)
        .Field("color", &Image::color)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect);

    types.Component<Text>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("horizontalAlignment", &Text::horizontalAlignment)
        .Field("verticalAlignment", &Text::verticalAlignment)
        .Field("wrap", &Text::wrap)
        .AfterLoad([](Text& text, LoadContext& ctx) {
            // As with the camera size, this form turns away NaN as well as 0 and negative sizes.
            if (!(text.fontSize > 0.0f)) {
                ctx.Fail("fontSize must be above 0");
            }
        });
}

void RegisterRenderAssets(Assets& assets) {
    // The loader needs both paths: the full one opens the file, while the content path names the
    // picture in errors.
    assets.RegisterLoader<Picture>(
        [](Assets& a, const std::string& path) { return ReadPictureFile(a.FullPath(path), path); });
    // Ties the two extensions under pictures to the type index of Picture, the type the loader
    // above is registered for, so both statements must name the same type.
    assets.RegisterFolder("pictures", {".svg", ".png"}, std::type_index(typeid(Picture)));
}

}  // namespace engine
