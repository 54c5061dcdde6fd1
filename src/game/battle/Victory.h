#pragma once

#include <cstdint>

#include "game/battle/ResultPanel.h"

namespace game {

// The panel of a won battle. It counts the battle's gold into the total and then adds it to the
// stored gold; its buttons stay locked until the count is done.
class Victory : public ResultPanel {
  public:
    void MenuClick();
    void ReplayClick();
    void NextClick();

  protected:
    const char* PanelName() const override { return "Victory"; }
    void OnInit() override;
    void OnCountDone() override;

  private:
    // The battle's gold not yet added to the stored gold.
    int32_t goldToStore_ = 0;
};

}  // namespace game
