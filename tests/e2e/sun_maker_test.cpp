// A battle of level 1 played by the bot through the real pointer input, read back from its trace:
// the sun makers it plants make their suns at their own place, 2 s after planting and then after
// each production interval, and the pointer gathers them like the suns that fall from the sky,
// so the sun makers pay for themselves.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/BattleField.h"
#include "support/RunProgram.h"
#include "support/TraceFile.h"

namespace {

using nlohmann::json;
using testing_support::ReadTrace;
using testing_support::RunHedgerow;
using testing_support::TempDir;
using testing_support::battle_field::kCell;
using testing_support::battle_field::kFirstColumnX;
using testing_support::battle_field::kRowY;

constexpr int kSunMakerId = 0;
// The record's production interval, the start-up wait and the part of the 0.8 s production
// animation before the sun comes (0.6 of it).
constexpr double kSunMakerInterval = 5.0;
constexpr double kSunMakerStartWait = 2.0;
constexpr double kSunMakerSunAfter = 0.8 * 0.6;
constexpr double kSunMakerTolerance = 0.02;  // a frame and the trace's rounding

TEST(SunMakerTest, SunMakersMakeSunsAtTheirPlaceAndThePointerGathersThem) {
    TempDir dir;
    const std::string trace = dir.File("trace.jsonl");
    auto run = RunHedgerow({"--headless", "--autoplay", "--level", "1", "--seed", "1", "--prefs",
                            dir.File("prefs.db"), "--trace", trace});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(ReadTrace(trace, "victory").size(), 1u) << run.output;

    const auto suns = ReadTrace(trace, "sun_made");
    int plantSuns = 0;
    int skySuns = 0;
    for (const json& s : suns) {
        (s.at("type") == 1 ? plantSuns : skySuns) += 1;
    }
    int makers = 0;
    for (const json& placed : ReadTrace(trace, "plant_placed")) {
        if (placed.at("plant") != kSunMakerId) {
            continue;
        }
        ++makers;
        const int row = placed.at("row");
        const double x = kFirstColumnX + kCell * placed.at("colum").get<int>();
        const double y = kRowY[row];
        // Its first sun, at its own place, in its row.
        const double due = placed.at("t").get<double>() + kSunMakerStartWait + kSunMakerInterval +
                           kSunMakerSunAfter;
        bool found = false;
        for (const json& s : suns) {
            if (s.at("type") == 1 && std::abs(s.at("t").get<double>() - due) < kSunMakerTolerance) {
                found =
                    found || (std::abs(s.at("x").get<double>() - x) < 1e-3 &&
                              std::abs(s.at("y").get<double>() - y) < 1e-3 && s.at("row") == row);
            }
        }
        EXPECT_TRUE(found) << "no sun at (" << x << ", " << y << ") " << due
                           << " s into the run, from " << placed.dump();
    }
    ASSERT_GE(makers, 1) << "the bot plants sun makers";
    EXPECT_GE(plantSuns, 2 * makers) << "each makes sun again and again";

    // Every sun is gathered by the pointer, the sun makers' as well as the sky's: more than the
    // sky's alone, and more than enough to pay for the sun makers.
    const auto collected = ReadTrace(trace, "sun_collected");
    EXPECT_GT(static_cast<int>(collected.size()), skySuns);
    EXPECT_GT(static_cast<int>(collected.size()) - skySuns, makers) << "they pay for themselves";
    EXPECT_TRUE(ReadTrace(trace, "sun_expired").empty()) << "none lies until it vanishes";
}

}  // namespace
