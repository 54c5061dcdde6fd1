/*
 * Gives physics tests a world set up on first use and a growing record of its trace events.
 * world() sets the fixed step and adds the physics system, and stepping and frame reads go through
 * it.
 */
#include "support/PhysicsWorldTest.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsSystem.h"
#include "support/TraceFile.h"

namespace testing_support {

PhysicsWorldTest::PhysicsWorldTest(std::string contentRoot, double step)
    : t(std::move(contentRoot)), step_(step) {
    t.trace.SetListener([this](const nlohmann::json& e) { events.push_back(e); });
}

engine::World& PhysicsWorldTest::world() {
    engine::World& w = t.world();
    // physics_ doubles as the mark that set-up is done; without it each call would add another
    // PhysicsSystem.
    if (!physics_) {
        w.time().SetFixedStep(step_);
        physics_ = &w.AddSystem(std::make_unique<engine::PhysicsSystem>());
    }
    return w;
}

void PhysicsWorldTest::Step(int frames) {
    world();
    t.Step(frames);
}

int64_t PhysicsWorldTest::Frame() {
    return world().frame();
}

std::vector<nlohmann::json> PhysicsWorldTest::Events(const std::string& ev) const {
    return EventsNamed(events, ev);
}

std::vector<int64_t> PhysicsWorldTest::FramesOf(const std::string& ev) const {
    std::vector<int64_t> frames;
    for (const auto& e : Events(ev)) {
        frames.push_back(e["frame"].get<int64_t>());
    }
    return frames;
}

}  // namespace testing_support
