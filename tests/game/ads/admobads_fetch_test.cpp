/*
 * Checks how the ads controller takes its unit ids from a document, fetched over HTTP or read from
 * a content file. The parameterized test points a controller at a local server, steps the world
 * until the log tells how the fetch ended, then compares ids, log lines and the network's load
 * count with its FetchCase row. A second test reads the shipped document through a file: address,
 * and a third walks the scene files as JSON without running a world.
 */
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/ads/ads_fixture.h"
#include "support/LocalHttpServer.h"

namespace {

using ads_testing::AdsTest;
using testing_support::LocalHttpServer;

struct FetchCase {
    const char* name;
    const char* path;  // on the local server; null: an address where nothing listens
    bool good;
    const char* rewardId;  // after a good fetch
    // gtest prints a parameter through this operator, so a failure names the row instead of
    // dumping its bytes.
    friend std::ostream& operator<<(std::ostream& os, const FetchCase& c) { return os << c.name; }
};

class AdUnitsFetchTest : public AdsTest, public ::testing::WithParamInterface<FetchCase> {
  protected:
    LocalHttpServer server;
};

TEST_P(AdUnitsFetchTest, AGoodDocumentReplacesTheIdsAndStartsTheAdsAFailedOneLeavesNothingLoaded) {
    const FetchCase& c = GetParam();
    game::admobads& ads =
        Controller(true, c.path != nullptr ? server.Url(c.path) : LocalHttpServer::RefusingUrl());
    // The controller starts in the next frame, so a limit set here is in place before its fetch.
    // StepUntilLogged sleeps a millisecond in each of up to 2000 frames, about 2 s, which leaves
    // room for a 0.3 s timeout to be logged.
    ads.fetchLimits.timeoutSeconds = 0.3;
    // The word stands in both outcomes, "data : {" and "data error :", so the wait ends on success
    // and failure alike.
    ASSERT_TRUE(StepUntilLogged("data")) << "the fetch ends";
    // Taken as soon as the result is logged; the count after 30 more frames shows that a failed
    // fetch starts no load later either.
    const int loadsAfterFetch = Network().loadCount();
    t.Step(30);
    EXPECT_EQ(ads.adUnitsLoaded, c.good);
    if (c.good) {
        EXPECT_EQ(ads.appid, c.rewardId[0] == '\0' ? "app-8" : "app-7");
        EXPECT_EQ(ads.intersitialid, c.rewardId[0] == '\0' ? "inter-8" : "inter-7");
        EXPECT_EQ(ads.bannerid, c.rewardId[0] == '\0' ? "banner-8" : "banner-7");
        EXPECT_EQ(ads.admobrewardedvideoid, c.rewardId) << "a member the document lacks: empty";
        EXPECT_EQ(LogCount("data : {"), 1u);
        EXPECT_TRUE(t.log.Contains("adscalled"));
        EXPECT_TRUE(t.log.Contains("againrun"));
        EXPECT_GE(Network().loadCount(), 2);
        return;
    }
    EXPECT_EQ(LogCount("data error :"), 1u);
    EXPECT_FALSE(t.log.Contains("data : "));
    EXPECT_FALSE(t.log.Contains("adscalled")) << "the network is not started";
    EXPECT_EQ(loadsAfterFetch, 0);
    EXPECT_EQ(Network().loadCount(), 0) << "nothing is requested";
    EXPECT_EQ(ads.admobrewardedvideoid, "hedgerow-rewarded") << "the ids set with the scene stay";
    EXPECT_FALSE(ads.isRewardReady());

    // The game plays on; the first ask only requests an ad, with the ids set with the scene.
    ads.showAdmobVideo();
    EXPECT_EQ(Network().showing(), nullptr);
    EXPECT_EQ(Network().loadCount(), 1);
    // Loads take 0.1 s in this fixture, so the one just requested has landed by now.
    t.StepSeconds(0.3);
    EXPECT_TRUE(ads.isRewardReady()) << "the scene's unit id serves";
}

INSTANTIATE_TEST_SUITE_P(Documents, AdUnitsFetchTest,
                         ::testing::Values(FetchCase{"Good", "/units", true, "reward-7"},
                                           FetchCase{"LacksRewardId", "/partial", true, ""},
                                           FetchCase{"Refused", nullptr, false, ""},
                                           FetchCase{"NotFound", "/missing", false, ""},
                                           FetchCase{"ServerError", "/broken", false, ""},
                                           FetchCase{"Timeout", "/slow", false, ""},
                                           FetchCase{"TenMegabytes", "/huge", false, ""},
                                           FetchCase{"InvalidJson", "/notjson", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, TheShippedDocumentIsReadFromTheContentFolder) {
    game::admobads& ads = Controller(true, "file:ads/AdUnits.json");
    // The fixture sets the same rewarded id that the shipped document holds. Without a different
    // value here, the check below would pass even if the document were not read.
    ads.admobrewardedvideoid = "set-with-the-scene";
    ASSERT_TRUE(StepUntilLogged("data"));
    EXPECT_TRUE(ads.adUnitsLoaded) << t.log.Lines().front();
    EXPECT_EQ(ads.admobrewardedvideoid, "hedgerow-rewarded");
    t.StepSeconds(0.3);
    EXPECT_TRUE(ads.isRewardReady());
}

// A trace repeats for the same seed, step and input only while the document is read from a file
// (a fetch over HTTP ends in real time): every shipped scene with the ads controller reads one.
TEST(ShippedScenesTest, EveryAdsControllerReadsItsAdUnitDocumentFromAFile) {
    int controllers = 0;
    // A lambda cannot name itself in its own initializer, so it is handed itself as self to go
    // down into nested children.
    const auto visit = [&](const auto& self, const nlohmann::json& object,
                           const std::string& scene) -> void {
        for (const nlohmann::json& component :
             object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == "admobads") {
                ++controllers;
                if (component.value("useServerAds", false)) {
                    EXPECT_TRUE(component.value("androidServerIdsUrl", "").starts_with("file:"))
                        << scene << ": " << component.dump();
                }
            }
        }
        for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
            self(self, child, scene);
        }
    };
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(HEDGEROW_ASSETS_DIR "/scenes")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const nlohmann::json scene = nlohmann::json::parse(std::ifstream(entry.path()));
        for (const nlohmann::json& object : scene.value("objects", nlohmann::json::array())) {
            visit(visit, object, entry.path().filename().string());
        }
    }
    // Guards against an empty walk: with no controller found, the address check above would pass
    // without having run.
    EXPECT_GE(controllers, 4) << "Loading, Menu, Level and Game carry one";
}

}  // namespace
