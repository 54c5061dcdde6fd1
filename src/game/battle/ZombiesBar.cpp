/*
 * Shows how much of the wave's waiting time is left. Init sets the full time, updateTime takes
 * waits off it, and UpdateBar draws the share. Init itself redraws nothing, so the bar keeps its
 * look until the next updateTime.
 */
#include "game/battle/ZombiesBar.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"

namespace game {

void ZombiesBar::Start() {
    UpdateBar(1.0f);
}

void ZombiesBar::Init(float _maxTime) {
    start = true;
    maxTime = _maxTime;
    curTime = _maxTime;
}

void ZombiesBar::updateTime(float subTime) {
    curTime = std::max(0.0f, curTime - subTime);
    // A wave whose waits are all 0 has no length to share out: it reads as already through.
    UpdateBar(maxTime > 0.0f ? curTime / maxTime : 0.0f);
}

void ZombiesBar::UpdateBar(float pecent) {
    if (Bar) {
        if (auto* image = Bar->GetComponent<engine::Image>()) {
            image->fillAmount = pecent;
        }
    }
    if (Dot) {
        engine::Transform& dot = Dot->transform();
        engine::Vec3 at = dot.localPosition();
        // The marker's range is centred on 0: with maxX 320, a share of 1 gives 160, 0.5 gives 0
        // and 0 gives -160.
        at.x = maxX * pecent - maxX * 0.5f;
        dot.SetLocalPosition(at);
    }
    if (world().trace().enabled()) {
        world().trace().Emit("bar", {{"fill", pecent}});
    }
}

}  // namespace game
