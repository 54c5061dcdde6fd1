#pragma once

#include "game/battle/ResultPanel.h"

namespace game {

// The pause panel. The battle opens it with 0 and 0, so it shows nothing to count; its buttons
// close it before the press effect plays.
class Pause : public ResultPanel {
  public:
    void MenuClick();
    void ReplayClick();
    void ContinueClick();

  protected:
    const char* PanelName() const override { return "Pause"; }
};

}  // namespace game
