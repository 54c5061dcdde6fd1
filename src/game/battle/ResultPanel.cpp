/*
 * Shows a panel's two gold numbers and counts the first into the second. Init takes the numbers
 * and, if hasUp is set, starts updateGoldIE, which moves one unit and starts itself again until
 * nothing is left. Derived panels join in through OnInit, OnCountStart and OnCountDone, called in
 * that order.
 */
#include "game/battle/ResultPanel.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Text.h"
#include "game/content/PrefKeys.h"
#include "game/content/ProgressSums.h"
#include "game/services/PanelShow.h"
#include "game/settings/SoundManager.h"

namespace game {

namespace {

constexpr float kPanelFirstCountDelay = 1.0f;
constexpr float kPanelNextCountDelay = 0.001f;  // shorter than any frame: one unit a frame

void PanelShowNumber(engine::Transform& content, int child, int32_t number,
                     const std::string& unit) {
    if (content.childCount() <= child) {
        return;
    }
    if (auto* text = content.GetChild(child).gameObject().GetComponent<engine::Text>()) {
        text->text = std::to_string(number) + " " + unit;
    }
}

}  // namespace

void ResultPanel::Init(int _goldDrop, int _goldTotal) {
    goldDrop = _goldDrop;
    goldTotal = _goldTotal;
    OnInit();
    ShowNumbers();
    // Without hasUp the numbers stay as given, and neither of the two count hooks is called.
    if (hasUp) {
        OnCountStart();
        StartRoutine(updateGoldIE(kPanelFirstCountDelay));
    }
}

engine::Routine ResultPanel::updateGoldIE(float time) {
    // Real time, because a wait in game time would not end while the battle is frozen.
    co_await engine::WaitRealtime(time);
    // With goldDrop 3 the panel shows 2, 1 and 0, and a fourth run lands in the branch below. A
    // count of 0 goes there straight after the first delay.
    if (goldDrop > 0) {
        --goldDrop;
        goldTotal = CountPlusOne(goldTotal);
        ShowNumbers();
        StartRoutine(updateGoldIE(kPanelNextCountDelay));
        co_return;
    }
    // Comes before the trace because the hook may still change goldTotal, as the victory panel's
    // does.
    OnCountDone();
    if (world().trace().enabled()) {
        world().trace().Emit("countup",
                             {{"panel", PanelName()}, {"gold", goldDrop}, {"total", goldTotal}});
    }
}

void ResultPanel::ShowNumbers() const {
    if (!Content) {
        return;
    }
    // Read once for both numbers: the count refreshes them every frame.
    const std::string unit = world().prefs().GetString(kDialogGoldKey, kDialogGoldDefault);
    PanelShowNumber(Content->transform(), 0, goldDrop, unit);
    PanelShowNumber(Content->transform(), 1, goldTotal, unit);
}

void ResultPanel::PressEffect() const {
    if (SoundManager::instance) {
        SoundManager::instance->UI_Press_touch();
    }
}

void ResultPanel::Hide() {
    ShowPanel(&gameObject(), PanelName(), false);
}

}  // namespace game
