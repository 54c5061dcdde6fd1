/*
 * Measures what it costs to step a world whose objects carry updating components, waiting
 * routines, or both. Each benchmark fills a BenchWorld of its own and steps it once before
 * measuring, which keeps the first frame's work out of the figures. StepFrames then steps it once
 * per iteration and reports heap allocations per frame. Two of the benchmarks use the frame count
 * it returns to work out the time per update or per resume.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Reflect.h"

namespace {

// The update is kept tiny, so the engine's own cost of reaching each component dominates. With a
// step of 1/60 s, each one adds 1.5 to the angle.
class Spinner : public engine::Component {
  public:
    float angle = 0.0f;
    void Update() override { angle += world().time().deltaTime() * 90.0f; }
};

class Sleeper : public engine::Component {
  public:
    int wakes = 0;
    // Never finishes: it waits first and counts after each wake, so the number of live routines
    // stays the same through the measurement.
    engine::Routine Tick() {
        while (true) {
            co_await engine::NextFrame();
            ++wakes;
        }
    }
};

// Member order matters: assets is built from types and log, and world, declared last, is destroyed
// before the objects it was given.
struct BenchWorld {
    engine::TypeRegistry types;
    engine::Log log;
    engine::Trace trace;
    engine::Assets assets{".", types, log};
    std::unique_ptr<engine::World> world;

    BenchWorld() {
        types.Component<Spinner>("Spinner");
        types.Component<Sleeper>("Sleeper");
        world = std::make_unique<engine::World>(
            engine::WorldContext{types, assets, assets.layers(), log, trace});
        world->time().SetFixedStep(1.0 / 60.0);
    }
};

// Steps the world once per iteration and reports the heap allocations per frame; returns the
// number of frames stepped.
int64_t StepFrames(benchmark::State& state, engine::World& world) {
    const uint64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        world.Step(0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    return frames;
}

void BM_ComponentUpdates(benchmark::State& state) {
    BenchWorld b;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        b.world->CreateObject("spinner").AddComponent<Spinner>();
    }
    b.world->Step(0);  // Start runs in the first frame
    const int64_t frames = StepFrames(state, *b.world);
    // Time divided by updates: 10,000 components over 600 frames in 1.2 s come to 200 ns each.
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(frames),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentUpdates)->Arg(10000);

void BM_RoutineResumes(benchmark::State& state) {
    BenchWorld b;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* s = b.world->CreateObject("sleeper").AddComponent<Sleeper>();
        s->StartRoutine(s->Tick());
    }
    b.world->Step(0);
    const int64_t frames = StepFrames(state, *b.world);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(frames),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumes)->Arg(1000);

// The frame of the issue: 10,000 updating components and 1,000 routines together.
void BM_SteadyFrame(benchmark::State& state) {
    BenchWorld b;
    for (int i = 0; i < 10000; ++i) {
        b.world->CreateObject("spinner").AddComponent<Spinner>();
    }
    for (int i = 0; i < 1000; ++i) {
        auto* s = b.world->CreateObject("sleeper").AddComponent<Sleeper>();
        s->StartRoutine(s->Tick());
    }
    b.world->Step(0);
    StepFrames(state, *b.world);
}
BENCHMARK(BM_SteadyFrame);

}  // namespace
