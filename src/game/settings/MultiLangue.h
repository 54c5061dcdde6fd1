#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// A translated scene text: before its first frame it takes the stored text of its key, keeping
// its own authored text when the store has none.
class MultiLangue : public engine::Component {
  public:
    std::string KeyLangue;

    void Start() override;
};

}  // namespace game
