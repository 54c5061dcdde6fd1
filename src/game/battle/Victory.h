#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/battle/ResultPanel.h"

namespace game {

// The panel of a won battle. It adds the battle's gold to the stored gold as its count starts,
// then counts it into the total on screen; its buttons stay locked until the count is done.
class Victory : public ResultPanel {
  public:
    // Optional, set with the scene: a row of star slots (StarRow.h) for the battle's stars.
    engine::Ref<engine::GameObject> Stars;

    // Reveals the stars the battle earned one after another in real time, before the count.
    void ShowStars(int32_t earned);
    void MenuClick();
    void ReplayClick();
    void NextClick();

  protected:
    const char* PanelName() const override { return "Victory"; }
    void OnInit() override;
    void OnCountStart() override;
    void OnCountDone() override;

  private:
    // The battle's gold not yet added to the stored gold.
    int32_t goldToStore_ = 0;

    // Makes the count end on the gold stored.
    void FollowStoredTotal();
    engine::Routine RevealStarsIE(int32_t earned);
};

}  // namespace game
