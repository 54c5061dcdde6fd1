/*
 * Runs a creative's countdown in unscaled time, and keeps the player's clicks and close request
 * until they are polled.
 */
#include "engine/ads/AdCreative.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Text.h"

namespace engine {

void AdCreative::Start() {
    left_ = countdown;
    started_ = true;
    ShowCount();
}

void AdCreative::Update() {
    if (left_ <= 0.0f) {
        return;
    }
    left_ -= world().time().unscaledDeltaTime();
    ShowCount();
}

void AdCreative::ShowCount() {
    const bool counting = left_ > 0.0f;
    if (closeButton) {
        closeButton->SetActive(!counting);
    }
    if (!countdownLabel) {
        return;
    }
    countdownLabel->SetActive(counting);
    // Rounded up, so the label does not reach 0 while time is left: 4.2 seconds shows 5 and 0.3
    // shows 1.
    const int seconds = counting ? static_cast<int>(std::ceil(left_)) : 0;
    // The text is written when the whole second changes; shownCount_ starts at -1, so a first
    // count of 0 gets through too.
    if (seconds == shownCount_) {
        return;
    }
    shownCount_ = seconds;
    if (auto* text = countdownLabel->GetComponentInChildren<Text>(true)) {
        text->text = std::to_string(seconds);
    }
}

void AdCreative::Close() {
    if (countdownOver()) {
        closeRequested_ = true;
    }
}

void AdCreative::Click() {
    ++clicks_;
}

int AdCreative::TakeClicks() {
    const int clicks = clicks_;
    clicks_ = 0;
    return clicks;
}

}  // namespace engine
