#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "support/TestWorld.h"

namespace engine {
class PhysicsSystem;
}

namespace testing_support {

// A test over a content folder whose world has physics and fixed frames of the given length,
// and which keeps every trace event. The world is made on first use, so a fixture registers its
// types on `t.types` in its constructor first.
class PhysicsWorldTest : public ::testing::Test {
  protected:
    PhysicsWorldTest(std::string contentRoot, double step);

    engine::World& world();
    void Step(int frames = 1);
    int64_t Frame();

    template <class T>
    engine::AssetRef<T> Load(const std::string& path) {
        std::string error;
        auto asset = t.assets->TryLoad<T>(path, error);
        EXPECT_TRUE(asset) << error;
        return engine::AssetRef<T>(asset, path);
    }

    // The kept events named ev, in order.
    std::vector<nlohmann::json> Events(const std::string& ev) const;
    // The frames of the kept events named ev, in order.
    std::vector<int64_t> FramesOf(const std::string& ev) const;

    TestWorld t;
    std::vector<nlohmann::json> events;

  private:
    double step_;
    engine::PhysicsSystem* physics_ = nullptr;
};

}  // namespace testing_support
