#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// The root of an ad creative authored as a template: a full-screen picture or a banner strip.
// Its buttons call Close (the close button) and Click (the picture itself). A countdown keeps the
// close button hidden, and counts down in a label, for as many seconds of unscaled time as it is
// given. The ad network reads what happened each frame.
class AdCreative final : public Component {
  public:
    Ref<GameObject> closeButton;     // shown once the countdown is over
    Ref<GameObject> countdownLabel;  // holds a Text with the seconds left; shown while counting
    float countdown = 0.0f;          // seconds before the close button shows

    void Start() override;
    void Update() override;

    // The player's close; nothing while the countdown runs.
    void Close();
    void Click();

    bool closeRequested() const { return closeRequested_; }
    // Once it has started and its countdown has run out.
    bool countdownOver() const { return started_ && left_ <= 0.0f; }
    // The clicks since the last call.
    int TakeClicks();

  private:
    void ShowCount();

    float left_ = 0.0f;
    int shownCount_ = -1;
    bool started_ = false;
    bool closeRequested_ = false;
    int clicks_ = 0;
};

}  // namespace engine
