#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/ads/AdCreative.h"
#include "engine/ads/AdSystem.h"
#include "engine/ads/BuiltInAdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/input/Button.h"
#include "game/ads/AdsTypes.h"
#include "game/ads/admobads.h"
#include "support/TestWorld.h"

namespace ads_testing {

// Counts the rewarded-ad messages it is sent.
class GiftReceiver : public engine::Component {
  public:
    int gifts = 0;
    void IncreateRuby() { ++gifts; }
};

// Empty scenes by any name.
class NamedScenes : public engine::SceneSource {
  public:
    bool HasScene(std::string_view) const override { return true; }
    void BuildScene(engine::World&, std::string_view) override {}
};

// A world with the game's built-in ad network on its shipped creatives and units, and the ads
// controller with the shipped unit ids set with the scene.
class AdsTest : public ::testing::Test {
  public:
    AdsTest() {
        engine::RegisterEngineTypes(t.types);
        game::RegisterAdsTypes(t.types);
        t.types.Component<GiftReceiver>("GiftReceiver")
            .Method("IncreateRuby", &GiftReceiver::IncreateRuby);
        t.trace.SetListener([this](const nlohmann::json& e) { events.push_back(e); });
        std::string error;
        auto shipped = engine::LoadBuiltInAdSettings(*t.assets, "ads/AdNetwork.json", error);
        EXPECT_TRUE(shipped) << error;
        settings = shipped.value_or(engine::BuiltInAdSettings{});
        settings.latencySeconds = 0.1;
        t.world().SetSceneSource(&scenes);
    }
    ~AdsTest() override {
        // The network holds creatives of this world: it goes with the world.
    }

    engine::BuiltInAdNetwork& Network() {
        if (network_ == nullptr) {
            auto network = std::make_unique<engine::BuiltInAdNetwork>(t.world(), settings);
            network_ = network.get();
            engine::AdSystem::Install(t.world(), std::move(network));
        }
        return *network_;
    }

    // The controller, created now; it starts in the next frame.
    game::admobads& Controller(bool useServerAds = false, std::string url = {}) {
        Network();
        auto* ads = t.world().CreateObject("Ads").AddComponent<game::admobads>();
        ads->appid = "hedgerow-app";
        ads->bannerid = "hedgerow-banner";
        ads->intersitialid = "hedgerow-interstitial";
        ads->admobrewardedvideoid = "hedgerow-rewarded";
        ads->useServerAds = useServerAds;
        ads->androidServerIdsUrl = std::move(url);
        return *ads;
    }

    GiftReceiver& Receiver(game::admobads& ads) {
        auto* receiver = t.world().CreateObject("Home").AddComponent<GiftReceiver>();
        ads.callBackObj = &receiver->gameObject();
        ads.callBackFunction = "IncreateRuby";
        return *receiver;
    }

    // Steps frames, a millisecond of wall time apart, until the log has the line.
    bool StepUntilLogged(std::string_view text, int frames = 2000) {
        for (int i = 0; i < frames; ++i) {
            if (t.log.Contains(text)) {
                return true;
            }
            t.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return t.log.Contains(text);
    }

    size_t LogCount(std::string_view text) const {
        size_t n = 0;
        for (const std::string& line : t.log.Lines()) {
            n += line.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    std::vector<nlohmann::json> AdEvents(const std::string& event) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events) {
            if (e["ev"] == "ad" && e["event"] == event) {
                out.push_back(e);
            }
        }
        return out;
    }
    // Presses the close button of the creative on screen, as the player does.
    void PressClose() {
        engine::AdCreative* creative = Network().showing();
        ASSERT_NE(creative, nullptr);
        ASSERT_TRUE(creative->closeButton);
        creative->closeButton->GetComponent<engine::Button>()->Click();
    }

    testing_support::TestWorld t;
    NamedScenes scenes;
    engine::BuiltInAdSettings settings;
    std::vector<nlohmann::json> events;

  private:
    engine::BuiltInAdNetwork* network_ = nullptr;
};

}  // namespace ads_testing
