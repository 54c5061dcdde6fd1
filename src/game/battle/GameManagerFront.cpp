#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/battle/EndGame.h"
#include "game/battle/GameManager.h"
#include "game/grid/BaseOder.h"

namespace game {

namespace {

constexpr float kFrontEvery = 0.5f;  // seconds of game time between two looks

}  // namespace

// For the trace only (the balance report reads it): twice a second of the wave, how many of the
// wave's monsters are on the field and where the one nearest to the gate stands.
engine::Routine GameManager::TraceFront() {
    const auto* gate = world().FindObjectOfType<EndGame>();
    const float gateX = gate != nullptr ? gate->transform().position().x : 0.0f;
    for (;;) {
        co_await engine::Wait(kFrontEvery);
        int alive = 0;
        const engine::GameObject* nearest = nullptr;
        for (const auto& monster : montersList) {
            if (!monster || monster->destroying()) {
                continue;
            }
            ++alive;
            if (nearest == nullptr ||
                monster->transform().position().x < nearest->transform().position().x) {
                nearest = monster.get();
            }
        }
        nlohmann::json fields = {{"alive", alive}, {"gate", gateX}};
        if (nearest != nullptr) {
            fields["x"] = nearest->transform().position().x;
            fields["row"] = RowOf(*nearest);
        }
        world().trace().Emit("front", std::move(fields));
    }
}

}  // namespace game
