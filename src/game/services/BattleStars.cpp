/*
 * Rates a won battle and keeps each level's best rating in the preference store. During the battle
 * the Report functions set flags in the running record; StarsEarned turns those flags into a
 * rating, and StoreBestStars saves it if it beats the stored one.
 */
#include "game/services/BattleStars.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/content/PrefKeys.h"
#include "game/services/ProgressWrite.h"

namespace game {

namespace {

constexpr std::int32_t kStarsUnplayed = 0;

// The record of the battle of this world, if one is running.
StarRecord* RunningRecord(engine::World& world) {
    StarRecords* battle = StarRecords::OfBattle();
    return battle != nullptr ? battle->StarRecordIn(world) : nullptr;
}

}  // namespace

// A fired cannon outweighs everything else: with both flags set the result is 1, not 2.
std::int32_t StarsEarned(const StarRecord& record) {
    if (record.cannonFired) {
        return 1;
    }
    return record.plantLost ? 2 : 3;
}

std::int32_t StoredStars(const engine::PrefStore& prefs, std::int32_t levelPosition) {
    // A stored 7 reads as 3 and a stored -1 as 0.
    return std::clamp(prefs.GetInt(StarsKey(levelPosition), kStarsUnplayed), kStarsUnplayed,
                      kMostStars);
}

std::int32_t TotalStars(const engine::PrefStore& prefs, std::int32_t levelCount) {
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < levelCount; ++i) {
        total += StoredStars(prefs, i);
    }
    return total;
}

std::int32_t StoreBestStars(engine::World& world, std::int32_t levelPosition, std::int32_t stars) {
    const std::int32_t earned = std::clamp(stars, kStarsUnplayed, kMostStars);
    const std::int32_t best = std::max(StoredStars(world.prefs(), levelPosition), earned);
    // Compared with the raw stored value, so an equal or lower result writes nothing: with 2
    // stored, earning 1 returns 2 unwritten, while earning 3 stores 3.
    if (best > world.prefs().GetInt(StarsKey(levelPosition), kStarsUnplayed)) {
        WriteProgress(world, StarsKey(levelPosition), best);
    }
    if (world.trace().enabled()) {
        world.trace().Emit("stars", {{"level", levelPosition}, {"stars", earned}, {"best", best}});
    }
    return best;
}

void ReportCannonFired(engine::World& world) {
    if (StarRecord* record = RunningRecord(world)) {
        record->cannonFired = true;
    }
}

void ReportPlantLost(engine::World& world) {
    if (StarRecord* record = RunningRecord(world)) {
        record->plantLost = true;
    }
}

}  // namespace game
