/*
 * Carries a battle from its outcome to the next scene: victory and defeat each play a sound, wait,
 * stop time, open their panel and ask for an interstitial, while pause does so at once. The
 * panels' actions set time running again and then resume or load a scene. A win stores progress in
 * one transaction, and the gift adds gold to the save when the ad gateway calls back by name. The
 * defeat sequence can run more than once in a battle, so a counter tracks those still waiting.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/ads/admobads.h"
#include "game/services/BattleStars.h"
#include "game/battle/Defeated.h"
#include "game/battle/GameManager.h"
#include "game/battle/Pause.h"
#include "game/battle/Victory.h"
#include "game/content/PrefKeys.h"
#include "game/content/ProgressSums.h"
#include "game/menus/Shop.h"
#include "game/services/PanelShow.h"
#include "game/services/ProgressWrite.h"
#include "game/settings/SoundManager.h"

namespace game {

namespace {

constexpr int kEndVictorySound = 0;
constexpr int kEndDefeatSound = 1;
constexpr float kEndGoldDropDelay = 1.0f;
constexpr double kEndVictoryWait = 6.0;
constexpr double kEndDefeatWait = 1.0;
constexpr int32_t kEndGiftGold = 100;
// Must match the name under which the operation is registered, because the gateway looks it up by
// this string.
constexpr const char* kEndGiftCallback = "IncreateRuby";

constexpr const char* kEndBattleScene = "Game";
constexpr const char* kEndHomeScene = "Menu";
constexpr const char* kEndLevelSelectScene = "Level";

void EndSetTimeScale(engine::World& world, float scale) {
    world.time().SetTimeScale(scale);
    if (world.trace().enabled()) {
        world.trace().Emit("time_scale", {{"value", scale}});
    }
}

void EndPlaySound(int number) {
    if (SoundManager::instance) {
        SoundManager::instance->PlaySound(number);
    }
}

void EndPressEffect() {
    if (SoundManager::instance) {
        SoundManager::instance->UI_Press_touch();
    }
}

// The gateway may be absent, and then no ad is asked for. If none is loaded it only requests one,
// so the panels never wait for an ad.
void EndAskInterstitial() {
    if (admobads* ads = admobads::Instance()) {
        ads->showinterstialad();
    }
}

// Gives null both for an unset panel object and for one without the component; callers then skip
// filling the panel but carry on with the rest of the sequence.
template <class Panel>
Panel* EndPanelOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<Panel>() : nullptr;
}

}  // namespace

// Victory ----------------------------------------------------------------------------------------

engine::Routine GameManager::VictoryIE() {
    if (world().trace().enabled()) {
        world().trace().Emit("victory_start");
    }
    EndPlaySound(kEndVictorySound);
    // The coins fly while this routine waits, so the gold they add is in the total before the
    // panel receives it, as far as they start within the wait.
    StartRoutine(MakeGoldDrop(kEndGoldDropDelay));
    co_await engine::Wait(kEndVictoryWait);
    ShowVictory();
}

void GameManager::ShowVictory() {
    const auto levelCount = static_cast<int32_t>(_dataLevel ? _dataLevel->levels.size() : 0);
    // The unlocked level, the level's stars and the gold the panel stores as it opens reach the
    // save together: a game killed in between keeps all or none.
    engine::PrefStore::Transaction victory = world().prefs().Begin();
    // Only a win of the last unlocked level opens the next one.
    if (LevelUnlock == int64_t{level} + 1 && levelCount > 0) {
        const auto unlocked =
            static_cast<int32_t>(std::min(int64_t{LevelUnlock} + 1, int64_t{levelCount}));
        WriteProgress(world(), kUnlockLevelKey, unlocked);
        if (world().trace().enabled()) {
            world().trace().Emit("unlock", {{"levels", unlocked}});
        }
    }
    const int32_t stars = StarsEarned(starRecord);
    StoreBestStars(world(), level, stars);
    EndSetTimeScale(world(), 0.0f);
    if (world().trace().enabled()) {
        world().trace().Emit("victory", {{"level", level}, {"gold", gold}});
    }
    ShowPanel(GameVictory.get(), "Victory", true);
    if (auto* panel = EndPanelOf<Victory>(GameVictory)) {
        panel->ShowStars(stars);
        panel->Init(gold, totalGold);
    }
    // The commit must follow Init, which stores the gold, or that write would fall outside the
    // transaction. The ad is asked for only after the save is complete.
    victory.Commit();
    EndAskInterstitial();
}

// Defeat -----------------------------------------------------------------------------------------

void GameManager::DefeadtedGame() {
    StartRoutine(DefeatedIE());
}

engine::Routine GameManager::DefeatedIE() {
    EndPlaySound(kEndDefeatSound);
    // A counter and not a flag, because several monsters can arrive within the same second. If two
    // do, the first panel opens with one sequence still waiting, and Continue then starts no third
    // one.
    ++defeatsWaiting_;
    co_await engine::Wait(kEndDefeatWait);
    --defeatsWaiting_;
    ShowDefeated();
}

// A monster removed at the end never reports its death, so after a defeat the death count can
// no longer reach 0. Once the wave has spawned its last entry and no monster of it is left on
// the field, nothing more can happen in the battle: the defeat sequence runs again rather than
// leaving the player on an empty lawn.
void GameManager::CheckWaveLost() {
    const DataLevel::Level* current = CurrentLevel();
    // The battle is still open, or already decided, in these cases: no deaths are needed any more,
    // a defeat panel is on its way, or wave entries are left to spawn. Without level data nothing
    // can be judged.
    if (monterCounter <= 0 || defeatsWaiting_ > 0 || current == nullptr ||
        curMontSwamp < static_cast<int32_t>(current->listSwamp.size())) {
        return;
    }
    // The list's size is no guide here: a monster destroyed at the left end leaves an empty
    // reference behind, so only references that still hold an object count.
    const bool onField =
        std::any_of(montersList.begin(), montersList.end(),
                    [](const engine::Ref<engine::GameObject>& m) { return static_cast<bool>(m); });
    if (onField) {
        return;
    }
    if (world().trace().enabled()) {
        world().trace().Emit("wave_lost", {{"left", monterCounter}});
    }
    DefeadtedGame();
}

void GameManager::ShowDefeated() {
    // Time stops before the panel opens, so the battle stands still behind it and can be resumed
    // by Continue.
    EndSetTimeScale(world(), 0.0f);
    if (world().trace().enabled()) {
        world().trace().Emit("defeat", {{"level", level}, {"gold", gold}});
    }
    ShowPanel(GameDefead.get(), "Defeated", true);
    if (auto* panel = EndPanelOf<Defeated>(GameDefead)) {
        panel->Init(gold, totalGold);
    }
    EndAskInterstitial();
}

// Pause and the panels' actions ------------------------------------------------------------------

void GameManager::PauseClick() {
    EndPressEffect();
    pause = true;
    ShowPause();
}

void GameManager::ShowPause() {
    EndSetTimeScale(world(), 0.0f);
    ShowPanel(GamePause.get(), "Pause", true);
    if (auto* panel = EndPanelOf<game::Pause>(GamePause)) {
        panel->Init(0, 0);
    }
    EndAskInterstitial();
}

void GameManager::Continue() {
    // Time runs again before the check, so a defeat sequence started by it does not begin in a
    // stopped world.
    EndSetTimeScale(world(), 1.0f);
    CheckWaveLost();
}

void GameManager::Replay() {
    // The panels leave the time scale at 0, and it belongs to the world rather than the scene, so
    // it is restored before loading.
    EndSetTimeScale(world(), 1.0f);
    world().LoadScene(kEndBattleScene);
}

void GameManager::Menu() {
    EndSetTimeScale(world(), 1.0f);
    world().LoadScene(kEndHomeScene);
}

void GameManager::Next() {
    EndSetTimeScale(world(), 1.0f);
    const auto levelCount = static_cast<int32_t>(_dataLevel ? _dataLevel->levels.size() : 0);
    // With 10 levels, level 8 stores 9 and loads the battle again; level 9 has no successor and
    // leads to the level selection instead. The choice is stored before the load is requested.
    if (int64_t{level} + 1 < levelCount) {
        WriteProgress(world(), kSelectedLevelKey, level + 1);
        world().LoadScene(kEndBattleScene);
    } else {
        world().LoadScene(kEndLevelSelectScene);
    }
    EndAskInterstitial();
}

void GameManager::BackToLevel() {
    world().LoadScene(kEndHomeScene);
}

// The in-battle gift -----------------------------------------------------------------------------

void GameManager::GiftClick() {
    admobads* ads = admobads::Instance();
    if (ads == nullptr) {
        return;
    }
    // The receiver and the operation are set before the show, since the gateway uses them when the
    // player closes the ad. If no ad is loaded, this click only requests one.
    ads->callBackObj = &gameObject();
    ads->callBackFunction = kEndGiftCallback;
    ads->showAdmobVideo();
}

void GameManager::IncreateRuby() {
    // The gift goes to the saved gold, not to the gold of this battle. It is read afresh here, so
    // a stored 250 is raised by 100, and the default stands in when nothing is stored.
    const int32_t stored = world().prefs().GetInt(kPlayerGoldKey, kGoldDefaultGift);
    WriteProgress(world(), kPlayerGoldKey, GoldPlus(stored, kEndGiftGold));
    OKGift();
}

void GameManager::OKGift() {
    ShowPanel(OKGiftBox.get(), "OKGiftBox", true);
}

void GameManager::HaveGiftOK() {
    ShowPanel(OKGiftBox.get(), "OKGiftBox", false);
    // The shop's own gold display shows the total with the gift.
    if (Shop::instance) {
        Shop::instance->UpdateGift();
    }
}

}  // namespace game
