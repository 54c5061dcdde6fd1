// The battle's services, as the subsystems reach them: the scene's single GameManager.

#include "game/battle/GameManager.h"

namespace game {

SunBank* SunBank::OfBattle() {
    return GameManager::instance.get();
}

DeathReports* DeathReports::OfBattle() {
    return GameManager::instance.get();
}

BossServices* BossServices::OfBattle() {
    return GameManager::instance.get();
}

BattleLawn* BattleLawn::OfBattle() {
    return GameManager::instance.get();
}

BattleMenus* BattleMenus::OfBattle() {
    return GameManager::instance.get();
}

StarRecords* StarRecords::OfBattle() {
    return GameManager::instance.get();
}

}  // namespace game
