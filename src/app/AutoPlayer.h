#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "app/AutoPlayerMagic.h"
#include "app/AutoPlayerNaive.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Pointer.h"
#include "engine/input/PointerSource.h"

namespace engine {
class AdCreative;
class GameObject;
}  // namespace engine
namespace game {
class GameManager;
class PlantAndSkill;
class Sun;
}  // namespace game

namespace app {

// A bot that plays through the real pointer input, as a player would. From the loading screen it
// waits for home, buys a magic item in the shop when it has the gold, presses play, picks the
// last open level, and plays the battle: it taps five plants at the pre-battle table and play,
// collects suns by moving the pointer over them, drags seed cards onto free cells, and presses
// the result panel's button (next after a win, replay after a defeat) when the battle is over.
class AutoPlayer : public engine::PointerSource {
  public:
    void Feed(engine::World& world, engine::InputSystem& input) override;
    // How it plays its battles; the naive strategy's random numbers start from the seed.
    void UseStrategy(AutoPlayStrategy strategy, uint64_t seed);  // AutoPlayerNaive.cpp
    // The battle is over and its panel's button was pressed.
    bool finished() const { return phase_ == Phase::Done; }

  private:
    enum class Phase { Choose, Battle, Done };
    // The steps of a visit of the home screen.
    enum class HomeStep { OpenShop, PickItem, Buy, CloseShop, Play };
    struct Step {
        int64_t frame = 0;  // the frame it is sent in
        engine::PointerInput input;
    };

    // What to do next in the scene on screen; the battle's planning is Plan.
    void PlanScene(engine::World& world);
    bool PlanHome(engine::World& world);
    bool PlanLevelSelect(engine::World& world);
    // The battle.
    void Plan(engine::World& world);
    bool PlanChoice(engine::World& world);
    bool PlanSunCollection(engine::World& world);
    bool PlanPlanting(engine::World& world);
    bool PlanResult(engine::World& world);
    bool PlanMagicChoice(engine::World& world);    // AutoPlayerMagic.cpp
    bool PlanMagic(engine::World& world);          // AutoPlayerMagic.cpp
    bool PlanAdClose(engine::World& world);        // AutoPlayerAds.cpp
    bool PlanPlantingNaive(engine::World& world);  // AutoPlayerNaive.cpp
    std::vector<int32_t> PlantsToChoose(const game::PlantAndSkill& table) const;  // ...Choice.cpp
    int SunMakersWanted(const game::GameManager& battle) const;  // AutoPlayerChoice.cpp
    engine::GameObject* PickSeedCard(engine::World& world, const game::GameManager& battle,
                                     bool& sunMaker, bool& inTurn);  // AutoPlayerChoice.cpp
    bool MonsterStandsOver(const game::GameManager& battle,
                           const engine::GameObject& cell) const;  // AutoPlayerChoice.cpp
    void Tap(engine::World& world, engine::Vec2 screen);
    void Drag(engine::World& world, engine::Vec2 from, engine::Vec2 to);
    void Hover(engine::World& world, engine::Vec2 screen);
    engine::Vec2 ScreenOf(engine::World& world, const engine::GameObject& object) const;
    int64_t NextFrame(engine::World& world) const;

    Phase phase_ = Phase::Choose;
    HomeStep homeStep_ = HomeStep::OpenShop;
    int32_t itemToBuy_ = -1;  // the shop card chosen this visit
    std::deque<Step> steps_;
    int64_t restUntil_ = 0;  // no new gesture before this frame
    int sunMakersPlaced_ = 0;
    engine::Ref<engine::GameObject> sunMakerCell_;  // where the last sun maker was dropped
    int defenderTurn_ = 0;                          // whose turn it is among the defenders' cards
    AutoPlayerMagicState magic_;
    AutoPlayerNaiveState naive_;
    // Searches of the scene, kept from frame to frame.
    std::vector<game::Sun*> suns_;
    std::vector<engine::AdCreative*> creatives_;
    std::vector<engine::GameObject*> defenders_;  // PickSeedCard's cards and their prices
    std::vector<int32_t> prices_;
};

}  // namespace app
