/*
 * Times the drawing of sprites and particles to a headless display opened at 1280 by 720. Each
 * benchmark creates a RenderBenchWorld, which sets up the world, display, renderer, a shared
 * picture and a camera, then adds its own objects. RunRenderFrames draws one frame untimed and
 * then one per iteration, and reports heap allocations per frame. The world is never stepped here,
 * so the figures are for Render alone.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// A plant-like picture: a few shapes, with transparency around them.
constexpr const char* kBenchSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="120"
 height="120" viewBox="0 0 120 120"><circle cx="60" cy="48" r="36" fill="#3c8d2f"/>
 <rect x="52" y="70" width="16" height="46" fill="#6b4a2b"/>
 <circle cx="48" cy="40" r="8" fill="#ffffff"/><circle cx="72" cy="40" r="8" fill="#ffffff"/>
</svg>)";

// The renderer is built on the display and declared after it, so it is destroyed first; the world
// outlives both.
struct RenderBenchWorld {
    engine::TypeRegistry types;
    engine::Log log;
    engine::Trace trace;
    engine::Assets assets{".", types, log};
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Display> display;
    std::unique_ptr<engine::RenderSystem> renderer;
    engine::PictureRef picture;

    RenderBenchWorld() {
        log.SetEcho(false);
        world = std::make_unique<engine::World>(
            engine::WorldContext{types, assets, assets.layers(), log, trace});
        world->time().SetFixedStep(1.0 / 60.0);
        std::string error;
        display = engine::Display::OpenHeadless({1280, 720}, &error);
        renderer = std::make_unique<engine::RenderSystem>(*display);
        // Copied into a string to get the begin and end that the parser's input is built from,
        // without the closing zero.
        const std::string svg = kBenchSvg;
        picture = engine::PictureRef(std::make_shared<engine::Picture>(engine::ParsePicture(
                                         "pictures/bench.svg", {svg.begin(), svg.end()})),
                                     "pictures/bench.svg");
        engine::GameObject& camera = world->CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
    }

    // count sprites over a 9 × 5 cell field, in rows of sorting orders like the battlefield's.
    void AddSprites(int count, bool turned) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject& o = world->CreateObject("sprite");
            // Places sprites on a grid of 25 columns and 20 rows, from (-8, -4) to about (7.84,
            // 3.98). Sprite 37 falls in column 12, row 1, at about (-0.08, -3.58). From sprite 500
            // on, places repeat.
            const float x = -8.0f + static_cast<float>(i % 25) * 0.66f;
            const float y = -4.0f + static_cast<float>((i / 25) % 20) * 0.42f;
            o.transform().SetPosition({x, y, 0});
            if (turned) {
                // Steps of 7 share no factor with 360, so the first 360 sprites all get different
                // angles; sprite 52 gets 364 % 360 = 4.
                o.transform().SetRotation(static_cast<float>(i * 7 % 360));
            }
            auto* sprite = o.AddComponent<engine::SpriteRenderer>();
            sprite->picture = picture;
            sprite->size = {1.2f, 1.2f};
            // Cycles through 5, 15, 25, 35 and 45, so sprites created one after another differ in
            // order while overlapping on screen.
            sprite->sortingOrder = 5 + (i % 5) * 10;
        }
    }
};

void RunRenderFrames(benchmark::State& state, RenderBenchWorld& b) {
    b.renderer->Render(*b.world);  // rasterises the picture once
    // Read after the first draw, so the one-time work of that frame does not count towards the
    // allocations per frame.
    const uint64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        b.renderer->Render(*b.world);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}

void BM_RenderSprites(benchmark::State& state) {
    RenderBenchWorld b;
    b.AddSprites(static_cast<int>(state.range(0)), false);
    RunRenderFrames(state, b);
}
BENCHMARK(BM_RenderSprites)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_RenderTurnedSprites(benchmark::State& state) {
    RenderBenchWorld b;
    b.AddSprites(static_cast<int>(state.range(0)), true);
    RunRenderFrames(state, b);
}
BENCHMARK(BM_RenderTurnedSprites)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_RenderParticles(benchmark::State& state) {
    RenderBenchWorld b;
    for (int i = 0; i < 10; ++i) {
        engine::GameObject& o = b.world->CreateObject("sparks");
        o.transform().SetPosition({-6.0f + static_cast<float>(i) * 1.3f, 0, 0});
        // Set up while inactive: activation plays the system, starting with its burst.
        o.SetActive(false);
        auto* sparks = o.AddComponent<engine::ParticleSystem>();
        // The argument is the total over all ten systems: 2000 gives 200 particles each.
        sparks->maxParticles = static_cast<int>(state.range(0)) / 10;
        // The burst fills the system to its limit at once. With no further emission and a long
        // lifetime, the number drawn stays the same for the whole run.
        sparks->burstCount = sparks->maxParticles;
        sparks->lifetime = 1000.0f;
        sparks->rateOverTime = 0.0f;
        o.SetActive(true);
    }
    RunRenderFrames(state, b);
}
BENCHMARK(BM_RenderParticles)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
