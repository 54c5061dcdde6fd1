#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/PrefStore.h"

namespace testing_support {

// A world with its own registry, content folder, log and trace, stepping in fixed 1/60 s frames.
// Register test components on `types` before the first CreateWorld().
class TestWorld {
  public:
    explicit TestWorld(std::string contentRoot = HEDGEROW_ASSETS_DIR);
    ~TestWorld();

    engine::TypeRegistry types;
    engine::Log log;
    engine::Trace trace;
    std::unique_ptr<engine::Assets> assets;
    engine::PrefStore prefs = engine::PrefStore::InMemory();

    // Made on first use, after the test registered its types.
    engine::World& world();
    void Step(int frames = 1);
    // Steps until the world's game time has advanced by at least seconds.
    void StepSeconds(double seconds);
    static constexpr double kStep = 1.0 / 60.0;

  private:
    std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
