/*
 * Fills a label from the preference store, with the authored text as the default.
 */
#include "game/settings/MultiLangue.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Text.h"

namespace game {

void MultiLangue::Start() {
    auto* label = gameObject().GetComponent<engine::Text>();
    if (label == nullptr) {
        return;
    }
    // Saved before the label is overwritten, so Refresh falls back on the authored text and not on
    // an earlier translation.
    authored_ = label->text;
    label->text = world().prefs().GetString(KeyLangue, label->text);
}

void MultiLangue::Refresh() {
    auto* label = gameObject().GetComponent<engine::Text>();
    if (label == nullptr || !authored_) {
        return;
    }
    label->text = world().prefs().GetString(KeyLangue, *authored_);
}

}  // namespace game
