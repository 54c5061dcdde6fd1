#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// What the victory, defeat and pause panels share: two numbers, the battle's gold and the
// player's total, and the count of the battle's gold into the total, one unit a frame in real
// time (the battle is frozen while a panel shows).
class ResultPanel : public engine::Component {
  public:
    // Set with the scene.
    engine::Ref<engine::GameObject> Logo;
    engine::Ref<engine::GameObject> Content;  // child 0 the battle's gold, child 1 the total
    bool hasUp = true;                        // whether the panel counts the gold up

    bool hasClick = false;  // the victory panel: its count is done and its buttons work
    int32_t goldDrop = 0;   // the battle's gold still to be counted
    int32_t goldTotal = 0;  // the total shown

    // Called by the battle controller as it opens the panel.
    void Init(int _goldDrop, int _goldTotal);

  protected:
    // The panel's name in the trace.
    virtual const char* PanelName() const = 0;
    // Called once Init has taken the numbers, before the count starts.
    virtual void OnInit() {}
    // Called as Init starts the count (not when the panel does not count).
    virtual void OnCountStart() {}
    // Called when a count finds nothing left to count.
    virtual void OnCountDone() {}

    // The press effect of the sound player.
    void PressEffect() const;
    // Closes the panel through its animator.
    void Hide();
    // Shows goldDrop and goldTotal.
    void ShowNumbers() const;

  private:
    engine::Routine updateGoldIE(float time);
};

}  // namespace game
