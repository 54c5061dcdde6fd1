#include "game/battle/Victory.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/battle/GameManager.h"
#include "game/content/PrefKeys.h"
#include "game/content/ProgressSums.h"
#include "game/menus/StarRow.h"
#include "game/services/ProgressWrite.h"

namespace game {

namespace {

constexpr float kVictoryStarStep = 0.3f;  // real seconds before each star shows

}  // namespace

void Victory::ShowStars(int32_t earned) {
    ShowStarRow(Stars.get(), 0);
    StartRoutine(RevealStarsIE(earned));
}

engine::Routine Victory::RevealStarsIE(int32_t earned) {
    for (int32_t i = 0; i < earned; ++i) {
        co_await engine::WaitRealtime(kVictoryStarStep);
        ShowStarSlot(Stars.get(), i, true);
    }
}

void Victory::OnInit() {
    goldToStore_ = goldDrop;
}

// The total the count will end on is stored as the count starts, so a game closed while the
// panel counts keeps the battle's gold as it keeps the unlocked level. The battle's gold goes
// onto what is stored now, not onto the total read as the battle began: a gift granted during
// the battle stays. The battle controller opens the panel inside the victory's transaction, so this
// gold reaches the save together with the unlocked level.
void Victory::OnCountStart() {
    const int32_t stored = world().prefs().GetInt(kPlayerGoldKey, kGoldDefaultBattle);
    WriteProgress(world(), kPlayerGoldKey, GoldPlus(stored, goldToStore_));
    goldToStore_ = 0;

    FollowStoredTotal();
}

// The total handed over was read as the battle began; the stored gold also holds what was
// granted since (a gift). The count goes from the stored gold before the battle's gold to what
// is stored, and its end shows the stored gold even if a gift came while it counted.
void Victory::FollowStoredTotal() {
    goldTotal = world().prefs().GetInt(kPlayerGoldKey, kGoldDefaultBattle) - goldDrop;
    ShowNumbers();
}

void Victory::OnCountDone() {
    hasClick = true;
    FollowStoredTotal();
}

void Victory::MenuClick() {
    if (!hasClick) {
        return;
    }
    PressEffect();
    Hide();
    if (GameManager::instance) {
        GameManager::instance->Menu();
    }
}

void Victory::ReplayClick() {
    if (!hasClick) {
        return;
    }
    PressEffect();
    Hide();
    if (GameManager::instance) {
        GameManager::instance->Replay();
    }
}

void Victory::NextClick() {
    if (!hasClick) {
        return;
    }
    PressEffect();
    Hide();
    if (GameManager::instance) {
        GameManager::instance->Next();
    }
}

}  // namespace game
