/*
 * Keeps the battle's sun and gold counts and makes the pieces that fall or pop out for them.
 * MakeSun drops suns from the sky in a chain of routines that renews itself, while MakeGoldDrop
 * goes once along the cannons. UpdateSun and SubSun change the sun count and pass the new value to
 * the HubManager on GameHub, if there is one; UpdateGold changes the gold without touching the
 * display.
 */
#include <array>
#include <cstddef>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/battle/HubManager.h"
#include "game/grid/BaseOder.h"
#include "game/pickups/GoldDrop.h"
#include "game/pickups/Sun.h"
#include "game/plants/CannonSoul.h"

namespace game {

namespace {

constexpr int kSunWorth = 50;
constexpr int kGoldWorth = 10;
constexpr float kGoldDropInterval = 0.2f;

// The band of heights a sky sun lands in, by row, both ends included.
struct SunBand {
    float from;
    float to;
};
// The index is the row, and the number of bands is also the number of rows MakeSun picks from.
constexpr std::array<SunBand, 5> kSunBands{{
    {0.7f, 1.07f},
    {0.0f, 0.6f},
    {-0.63f, -0.06f},
    {-1.52f, -0.6f},
    {-1.89f, -1.52f},
}};

HubManager* SunHub(const engine::Ref<engine::GameObject>& hub) {
    return hub ? hub->GetComponent<HubManager>() : nullptr;
}

// Only a cannon still loaded gives a coin; what is not a cannon gives none.
bool CannonGivesGold(const engine::GameObject& cannon) {
    const auto* soul = cannon.GetComponent<CannonSoul>();
    return soul != nullptr && !soul->Reloaded();
}

}  // namespace

engine::Routine GameManager::MakeSun(float delay) {
    co_await engine::Wait(delay);
    engine::Random& random = world().random();
    // The integer Range must leave out its upper bound for row to be a valid index: 0 to 4 here,
    // and whole numbers from -1 to 3 for x.
    const int row = random.Range(0, static_cast<int>(kSunBands.size()));
    const auto x = static_cast<float>(random.Range(-1, 4));
    // Plain values: a local of this file's own type would be kept in the routine's frame.
    const float y = random.Range(kSunBands[static_cast<size_t>(row)].from,
                                 kSunBands[static_cast<size_t>(row)].to);
    if (sunPrefab && sunPrefab->root) {
        engine::GameObject& copy = world().Instantiate(*sunPrefab->root);
        if (auto* sun = copy.GetComponent<Sun>()) {
            sun->Init(0, row, x, y);
        }
    }
    // Outside the template check, so the chain goes on even when no sun could be made. Calling
    // MakeSun a second time from elsewhere would add a second chain.
    StartRoutine(MakeSun(timeDelaySun));
}

// The object is only tested for null; its worth is the fixed 50, whatever its kind.
void GameManager::UpdateSun(engine::GameObject* go) {
    if (go == nullptr) {
        return;
    }
    sunNumber += kSunWorth;
    if (HubManager* hub = SunHub(GameHub)) {
        hub->UpdateEnegyBar(sunNumber);
    }
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("sun_collected", {{"value", kSunWorth}, {"sun", sunNumber}});
    }
}

// A price above the count changes nothing and the caller is not told: with 75 sun, spending 100
// leaves 75, spending 50 leaves 25.
void GameManager::SubSun(int value) {
    if (sunNumber < value) {
        return;
    }
    sunNumber -= value;
    if (HubManager* hub = SunHub(GameHub)) {
        hub->SubEnegy(sunNumber);
    }
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("sun_spent", {{"value", value}, {"sun", sunNumber}});
    }
}

void GameManager::UpdateGold(engine::GameObject* /*go*/) {
    gold += kGoldWorth;
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("gold", {{"amount", kGoldWorth}, {"gold", gold}});
    }
}

engine::Routine GameManager::MakeGoldDrop(float delay) {
    co_await engine::Wait(delay);
    for (size_t k = 0; k < CanonList.size(); ++k) {
        engine::GameObject* cannon = CanonList[k].get();
        if (cannon == nullptr || !CannonGivesGold(*cannon)) {
            continue;
        }
        if (GoldDropPrefab && GoldDropPrefab->root) {
            engine::GameObject& coin = world().Instantiate(*GoldDropPrefab->root);
            const engine::Vec3 at = cannon->transform().position();
            if (auto* drop = coin.GetComponent<GoldDrop>()) {
                drop->Init(1, RowOf(*cannon), at.x, at.y);
            }
        }
        // Reached only for a cannon that gives gold, so skipped ones cost no time: if just cannons
        // 0 and 3 give, their coins come 0.2 seconds apart.
        co_await engine::Wait(kGoldDropInterval);
    }
}

}  // namespace game
