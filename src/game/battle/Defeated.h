#pragma once

#include "game/battle/ResultPanel.h"

namespace game {

// The panel of a lost battle. It counts the battle's gold into the total on screen only; its
// buttons always work, and Continue resumes the battle.
class Defeated : public ResultPanel {
  public:
    void MenuClick();
    void ReplayClick();
    void ContinueClick();

  protected:
    const char* PanelName() const override { return "Defeated"; }
};

}  // namespace game
