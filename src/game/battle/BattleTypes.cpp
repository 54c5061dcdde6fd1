/*
 * Registers the battle controller GameManager and the two components HubManager and ZombiesBar,
 * giving their fields and operations the names by which data and callers reach them. GameManager's
 * registration is split: its fields and InitUI are listed here, while its end, pause and gift
 * operations come from RegisterBattleEndOperations.
 */
#include "game/battle/BattleTypes.h"

#include "engine/data/Reflect.h"
#include "game/battle/BattleEndTypes.h"
#include "game/battle/GameManager.h"
#include "game/battle/HubManager.h"
#include "game/battle/ZombiesBar.h"

namespace game {

void RegisterBattleTypes(engine::TypeRegistry& types) {
    // Kept in a variable, unlike the two components below, because the same builder is passed on
    // after the field list.
    auto manager = types.Component<GameManager>("GameManager");
    // Each text is the name looked up at run time and is independent of the C++ identifier.
    // Spellings such as "plantSeleted" and "GameDefead" are therefore part of the contract:
    // renaming a member leaves the text as it is, while changing the text also means changing
    // whatever refers to it.
    manager.Field("GameCamera", &GameManager::GameCamera)
        .Field("LevelText", &GameManager::LevelText)
        .Field("PlantsAndSkillTables", &GameManager::PlantsAndSkillTables)
        .Field("Gift", &GameManager::Gift)
        .Field("GiftBox", &GameManager::GiftBox)
        .Field("OKGiftBox", &GameManager::OKGiftBox)
        .Field("GamePause", &GameManager::GamePause)
        .Field("GameVictory", &GameManager::GameVictory)
        .Field("GameDefead", &GameManager::GameDefead)
        .Field("ScrowInGame", &GameManager::ScrowInGame)
        .Field("GameHub", &GameManager::GameHub)
        .Field("ZombiesBar", &GameManager::ZombiesBar)
        .Field("Cooldown", &GameManager::Cooldown)
        .Field("GoldDropPrefab", &GameManager::GoldDropPrefab)
        .Field("CanonList", &GameManager::CanonList)
        .Field("GridCell", &GameManager::GridCell)
        .Field("swampPosition", &GameManager::swampPosition)
        .Field("RoadBlocking", &GameManager::RoadBlocking)
        .Field("plantSeleted", &GameManager::plantSeleted)
        .Field("magicSeleted", &GameManager::magicSeleted)
        .Field("sunPrefab", &GameManager::sunPrefab)
        .Field("_dataPlants", &GameManager::_dataPlants)
        .Field("_dataMonter", &GameManager::_dataMonter)
        .Field("_dataLevel", &GameManager::_dataLevel)
        .Field("LevelUnlock", &GameManager::LevelUnlock)
        .Field("level", &GameManager::level)
        .Field("sunNumber", &GameManager::sunNumber)
        .Field("gold", &GameManager::gold)
        .Field("totalGold", &GameManager::totalGold)
        .Field("listPlantSelected", &GameManager::listPlantSelected)
        .Field("listMagicSeleted", &GameManager::listMagicSeleted)
        .Field("montersList", &GameManager::montersList)
        .Field("plantDefaultLevel", &GameManager::plantDefaultLevel)
        .Field("NumberRow", &GameManager::NumberRow)
        .Field("maxTime", &GameManager::maxTime)
        .Field("curMontSwamp", &GameManager::curMontSwamp)
        .Field("monterCounter", &GameManager::monterCounter)
        .Field("timeDelaySun", &GameManager::timeDelaySun)
        .Field("pause", &GameManager::pause)
        .Field("phapSu", &GameManager::phapSu)
        .Method("InitUI", &GameManager::InitUI);
    // Without this call, buttons could not reach operations such as "PauseClick" or "Replay" by
    // name, and neither could the rewarded-ad message "IncreateRuby".
    RegisterBattleEndOperations(manager);

    // UpdateEnegyBar and SubEnegy are registered beside the fields so that they can be called by
    // name as well as from C++.
    types.Component<HubManager>("HubManager")
        .Field("EnegyBar", &HubManager::EnegyBar)
        .Field("ZombieBar", &HubManager::ZombieBar)
        .Method("UpdateEnegyBar", &HubManager::UpdateEnegyBar)
        .Method("SubEnegy", &HubManager::SubEnegy);

    // The component type "ZombiesBar" and GameManager's field "ZombiesBar" are separate entries
    // that share a name: one names a type, the other a member of GameManager. Its maxTime is
    // likewise its own field, apart from the maxTime of GameManager.
    types.Component<ZombiesBar>("ZombiesBar")
        .Field("Bar", &ZombiesBar::Bar)
        .Field("Dot", &ZombiesBar::Dot)
        .Field("maxX", &ZombiesBar::maxX)
        .Field("maxTime", &ZombiesBar::maxTime)
        .Field("curTime", &ZombiesBar::curTime)
        .Field("start", &ZombiesBar::start)
        .Method("Init", &ZombiesBar::Init)
        .Method("updateTime", &ZombiesBar::updateTime);
}

}  // namespace game
