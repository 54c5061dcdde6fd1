#pragma once

#include <cstdint>

#include "game/battle/ResultPanel.h"

namespace game {

// The panel of a won battle. It adds the battle's gold to the stored gold as its count starts,
// then counts it into the total on screen; its buttons stay locked until the count is done.
class Victory : public ResultPanel {
  public:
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
};

}  // namespace game
