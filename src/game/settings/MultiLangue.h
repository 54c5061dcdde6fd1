#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace game {

// A translated scene text: before its first frame it takes the stored text of its key, keeping
// its own authored text when the store has none.
class MultiLangue : public engine::Component {
  public:
    std::string KeyLangue;

    void Start() override;

    // Takes the stored text of its key again (after the player switched the language), with
    // the authored text as the default as before. A text that has not started yet waits for
    // its own start.
    void Refresh();

  private:
    std::optional<std::string> authored_;  // the text as authored, kept at the first read
};

}  // namespace game
