#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "game/content/DataLevel.h"
#include "game/content/DataMonter.h"
#include "game/content/DataPlants.h"
#include "game/services/BattleLawn.h"
#include "game/services/BattleMenus.h"
#include "game/services/BattleStars.h"
#include "game/services/BossServices.h"
#include "game/services/DeathReports.h"
#include "game/services/SunBank.h"

namespace engine {
class GameObject;
}

namespace game {

// The controller of the battle scene: the set-up of a battle, its opening sequence, the monster
// wave and its death count, and the sun and gold of the battle. The subsystems reach its
// services through the small interfaces of game/services.
class GameManager final : public engine::Component,
                          public SunBank,
                          public DeathReports,
                          public BossServices,
                          public BattleLawn,
                          public BattleMenus,
                          public StarRecords {
  public:
    static engine::Ref<GameManager> instance;

    // Set with the scene.
    engine::Ref<engine::GameObject> GameCamera;  // animator triggers "left" and "right"
    engine::Ref<engine::GameObject> LevelText;   // child 0 holds the text element
    engine::Ref<engine::GameObject> PlantsAndSkillTables;
    engine::Ref<engine::GameObject> Gift;
    engine::Ref<engine::GameObject> GiftBox;
    engine::Ref<engine::GameObject> OKGiftBox;
    engine::Ref<engine::GameObject> GamePause;
    engine::Ref<engine::GameObject> GameVictory;
    engine::Ref<engine::GameObject> GameDefead;
    engine::Ref<engine::GameObject> ScrowInGame;  // carries the CrowSkill
    engine::Ref<engine::GameObject> GameHub;      // carries the HubManager; animator bool "show"
    engine::Ref<engine::GameObject> ZombiesBar;   // carries the ZombiesBar component
    engine::Ref<engine::GameObject> Cooldown;     // animator trigger "show"
    engine::TemplateRef GoldDropPrefab;
    std::vector<engine::Ref<engine::GameObject>> CanonList;     // entry k at the left end of row k
    std::vector<engine::Ref<engine::GameObject>> GridCell;      // every cell, each with a Cell
    std::vector<engine::Vec3> swampPosition;                    // spawn point of row k
    std::vector<engine::Ref<engine::GameObject>> RoadBlocking;  // entries 0 to 3 used
    std::vector<engine::Ref<engine::GameObject>> plantSeleted;  // seed cards (GamePlantItem)
    std::vector<engine::Ref<engine::GameObject>> magicSeleted;
    engine::TemplateRef sunPrefab;
    engine::AssetRef<DataPlants> _dataPlants;
    engine::AssetRef<DataMonter> _dataMonter;
    engine::AssetRef<DataLevel> _dataLevel;

    // State of the battle.
    int32_t LevelUnlock = 0;
    int32_t level = 0;  // position in _dataLevel->levels
    int32_t sunNumber = 200;
    int32_t gold = 0;
    int32_t totalGold = 0;
    std::vector<int32_t> listPlantSelected;
    std::vector<int32_t> listMagicSeleted;
    std::vector<engine::Ref<engine::GameObject>> montersList;  // spawned and not yet dead
    std::vector<engine::Ref<engine::GameObject>> plantDefaultLevel;
    int32_t NumberRow = 5;
    float maxTime = 0.0f;
    int32_t curMontSwamp = 0;   // position of the next wave entry to spawn
    int32_t monterCounter = 0;  // deaths still needed for victory
    float timeDelaySun = 5.0f;
    bool pause = false;
    engine::Ref<engine::GameObject> phapSu;  // the boss registered with the battle
    StarRecord starRecord;                   // what the stars of a win look at
    StarRecord* StarRecordIn(const engine::World& in) override {
        return &world() == &in ? &starRecord : nullptr;
    }

    int32_t Level() const override { return level; }
    void SetLevel(int32_t v) { level = v; }
    int32_t SunNumber() const override { return sunNumber; }
    void SetSunNumber(int32_t v) { sunNumber = v; }

    void Awake() override;

    // Called once by the pre-battle table with the chosen plant and magic item ids.
    void StartGame(const std::vector<int32_t>& plant, const std::vector<int32_t>& magic) override;
    // Shows the current sun on the energy bar.
    void InitUI();
    engine::AssetRef<DataPlants> GetPlantData() const override { return _dataPlants; }
    // The world x of the lawn's right edge, the far side of its cells; infinity without cells.
    // Plants see no further than about this (the monsters wait at their spawn points beyond).
    float LawnRightEdge() const override { return lawnRightEdge_; }
    // A dying monster or boss reports itself here; the only way a death is counted.
    void UpdateListMonter(engine::GameObject& go) override;

    // The end of a battle, the pause and the in-battle gift. The button actions are bound with
    // the scene or called by the result panels.
    void DefeadtedGame();  // a monster reached the left end
    void PauseClick();
    void Continue();
    void Replay();
    void Menu();
    void Next();
    void BackToLevel();
    void GiftClick();
    void IncreateRuby();  // the rewarded-ad callback, delivered by name
    void OKGift();
    void HaveGiftOK() override;
    engine::GameObject& CallbackObject() override { return gameObject(); }
    // A collected sun reports itself: the sun grows by 50 (none changes nothing).
    void UpdateSun(engine::GameObject* go) override;
    // Planting pays; when the sun does not cover value nothing changes.
    void SubSun(int value) override;
    // A gold coin reports itself as it starts to fly: the battle's gold grows by 10.
    void UpdateGold(engine::GameObject* go) override;

    // Services for the bosses' skills. One strike of a field-wide spell on a random cell of the
    // whole grid, with the damage.
    void CreateEffectAll(const engine::TemplateRef& fireMagicPr, int damage) override;
    // Opens a gate pair in the boss's row: the entry gate at local now, the exit gate 0.3 s
    // later 3 units nearer the end of the row.
    void CreateTelepotGate(const engine::TemplateRef& TelepotPr,
                           const engine::Ref<engine::GameObject>& local,
                           engine::GameObject& boss) override;
    // Registers a boss unless one registered earlier still exists.
    void SaveBossPhapSu(engine::GameObject& go) override;

  private:
    float lawnRightEdge_ = std::numeric_limits<float>::infinity();
    int defeatsWaiting_ = 0;  // defeat sequences waiting their second before the panel

    void DefaultData();
    void Init();
    void LoadDefaultPlant();
    engine::Routine StartGameIE();
    engine::Routine ShowCanon();
    void StartWave();
    engine::Routine SwampMonter();
    engine::Routine MakeSun(float delay);
    // The victory bonus: a gold coin from every cannon that has not fired, 0.2 s apart.
    engine::Routine MakeGoldDrop(float delay);
    engine::Routine VictoryIE();
    engine::Routine DefeatedIE();
    void ShowVictory();
    void ShowDefeated();
    // Runs the defeat sequence again once the battle can no longer be won (GameManagerEnd.cpp).
    void CheckWaveLost();
    void ShowPause();

    engine::Routine CreateTelepotGateIE(engine::TemplateRef TelepotPr,
                                        engine::Ref<engine::GameObject> local,
                                        engine::Ref<engine::GameObject> boss, float delay);
    const DataLevel::Level* CurrentLevel() const;
    void MeasureLawn();
    engine::Routine TraceFront();  // GameManagerFront.cpp
    int RowForSpawn();
};

}  // namespace game
