#pragma once

#include <cstdint>

namespace engine {
class PrefStore;
class World;
}  // namespace engine

namespace game {

// The stars a won battle earns: 1 for the win, 2 when no cannon fired, 3 when in addition no
// plant was lost for good.
inline constexpr std::int32_t kMostStars = 3;

// What happened in a battle that the stars look at.
struct StarRecord {
    bool cannonFired = false;  // a row cannon began its shot (a reloaded one counts too)
    bool plantLost = false;    // a plant died and was removed; a ring's rebirth is no loss
};

std::int32_t StarsEarned(const StarRecord& record);

// The stored best of a level (0: never won), read within 0 and kMostStars.
std::int32_t StoredStars(const engine::PrefStore& prefs, std::int32_t levelPosition);
// The sum of the stored bests of the first levelCount levels.
std::int32_t TotalStars(const engine::PrefStore& prefs, std::int32_t levelCount);
// Stores the stars of a won battle unless the level's best is higher already; returns the best.
// Traced as "stars" {level, stars, best}.
std::int32_t StoreBestStars(engine::World& world, std::int32_t levelPosition, std::int32_t stars);

// The running battle's record of what its stars look at; the battle controller keeps it.
class StarRecords {
  public:
    // The battle's records, or null outside a battle.
    static StarRecords* OfBattle();

    // The record of the battle when it runs in world, or null.
    virtual StarRecord* StarRecordIn(const engine::World& world) = 0;

  protected:
    ~StarRecords() = default;
};

// Reports from the battlefield to the running battle (nothing without one).
void ReportCannonFired(engine::World& world);
void ReportPlantLost(engine::World& world);

}  // namespace game
