#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"

namespace game {

// Shows or hides child 0 of a card's frame: the mark of a chosen card.
inline void ShowChildMark(const engine::Ref<engine::Image>& frame, bool show) {
    if (!frame || frame->transform().childCount() == 0) {
        return;
    }
    frame->transform().GetChild(0).gameObject().SetActive(show);
}

}  // namespace game
