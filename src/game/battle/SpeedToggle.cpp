/*
 * Switches the battle between normal and fast speed and keeps the button's look in step with the
 * world's time scale. The scale itself is the source of truth: ToggleSpeed sets it, and ShowSpeed,
 * also run every frame from LateUpdate, reads it back into fast_, the label and pausedLook.
 */
#include "game/battle/SpeedToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace game {

namespace {

constexpr float kNormalScale = 1.0f;

}  // namespace

void SpeedToggle::Start() {
    normalText = world().prefs().GetString(normalKey, normalText);
    fastText = world().prefs().GetString(fastKey, fastText);
    fast_ = world().time().timeScale() >= fastScale;
    // Written here because ShowSpeed touches the label only when the speed changes.
    if (label) {
        label->text = fast_ ? fastText : normalText;
    }
    ShowSpeed();
}

void SpeedToggle::LateUpdate() {
    ShowSpeed();
}

void SpeedToggle::OnDestroy() {
    // Only this button ever sets the fast scale; the next scene starts at normal speed.
    if (world().time().timeScale() == fastScale) {
        world().time().SetTimeScale(kNormalScale);
    }
}

void SpeedToggle::ToggleSpeed() {
    engine::Time& time = world().time();
    if (time.timeScale() == 0.0f) {
        return;  // paused, or a result panel is open
    }
    time.SetTimeScale(fast_ ? kNormalScale : fastScale);
    ShowSpeed();
}

void SpeedToggle::ShowSpeed() {
    const float scale = world().time().timeScale();
    const bool standing = scale == 0.0f;
    if (pausedLook && pausedLook->activeSelf() != standing) {
        pausedLook->SetActive(standing);
    }
    // Leaves fast_ as it was: pausing at 2 keeps it true, and when Continue sets the scale to 1
    // the difference brings back the normal label.
    if (standing) {
        return;
    }
    const bool fast = scale >= fastScale;
    if (fast == fast_) {
        return;
    }
    fast_ = fast;
    if (label) {
        label->text = fast_ ? fastText : normalText;
    }
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("speed", {{"scale", scale}});
    }
}

}  // namespace game
