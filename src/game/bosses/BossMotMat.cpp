/*
 * Supplies the walker cycle of Boss with one reach and one attack, held 0.1 s less than its
 * animation.
 */
#include "game/bosses/BossMotMat.h"

namespace game {

namespace {

constexpr float kBossMotMatHoldChange = -0.1f;

}  // namespace

void BossMotMat::SetWalk() {
    StartRoutine(SetWalkIE());
}

bool BossMotMat::FindTarget() {
    return PlantInReach(RayStart, RayEnd);
}

void BossMotMat::MakeAttack() {
    HoldAttack(0, kBossMotMatHoldChange);
}

}  // namespace game
