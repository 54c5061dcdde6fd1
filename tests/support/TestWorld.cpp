/*
 * Owns everything a world needs and creates the world lazily, so types registered after
 * construction are in place before it exists.
 */
#include "support/TestWorld.h"

#include "engine/EngineTypes.h"
#include "engine/data/Assets.h"

namespace testing_support {

TestWorld::TestWorld(std::string contentRoot) {
    log.SetEcho(false);
    assets = std::make_unique<engine::Assets>(std::move(contentRoot), types, log);
    engine::RegisterEngineAssets(*assets);
}

TestWorld::~TestWorld() {
    // The world goes first, as its context refers to the other members.
    world_.reset();
}

engine::World& TestWorld::world() {
    if (!world_) {
        world_ = std::make_unique<engine::World>(
            engine::WorldContext{types, *assets, assets->layers(), log, trace, &prefs});
        world_->time().SetFixedStep(kStep);
    }
    return *world_;
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world().Step(kStep);
    }
}

void TestWorld::StepSeconds(double seconds) {
    // The small margin absorbs rounding: frame times summing to a hair under the target would
    // otherwise cost one more frame.
    const double end = world().time().time() + seconds - 1e-9;
    while (world().time().time() < end) {
        world().Step(kStep);
    }
}

}  // namespace testing_support
