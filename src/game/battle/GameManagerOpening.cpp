/*
 * Plays the opening of a battle, from the chosen cards to the first wave. StartGame keeps the
 * chosen plants and magic, sets up the cards and starts StartGameIE, which goes through the camera
 * moves, countdown, cannons, display and level label by timed waits. The waits add up, so the
 * steps fall at 2, 5, 7, 14, 16, 17 and 22 seconds of game time, and the last one hands over to
 * StartWave.
 */
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Text.h"
#include "game/battle/GameManager.h"
#include "game/content/PrefKeys.h"
#include "game/grid/BaseOder.h"
#include "game/grid/GamePlantItem.h"
#include "game/skills/CrowSkill.h"

namespace game {

namespace {

// Counted from the camera's move to the left: previews made at 2 seconds are gone at 10, before
// the cannons come at 14.
constexpr float kOpeningPreviewLife = 8.0f;  // the preview group stands this long
constexpr float kOpeningPreviewSpreadX = 0.1f;
constexpr float kOpeningPreviewDepthShift = 3.0f;

void OpeningTrigger(const engine::Ref<engine::GameObject>& object, const char* trigger) {
    if (object) {
        if (auto* animator = object->GetComponent<engine::Animator>()) {
            animator->SetTrigger(trigger);
        }
    }
}

void OpeningStep(engine::World& world, int number, const char* name) {
    if (world.trace().enabled()) {
        world.trace().Emit("opening", {{"step", number}, {"name", name}});
    }
}

}  // namespace

// Card k takes plant k, so with 6 cards and 4 chosen plants cards 4 and 5 are switched off. The
// lists are copied into members because the opening goes on long after this call has returned.
void GameManager::StartGame(const std::vector<int32_t>& plant, const std::vector<int32_t>& magic) {
    listPlantSelected = plant;
    listMagicSeleted = magic;
    for (size_t k = 0; k < plantSeleted.size(); ++k) {
        const engine::Ref<engine::GameObject>& card = plantSeleted[k];
        if (!card) {
            continue;
        }
        bool filled = false;
        if (k < plant.size() && _dataPlants) {
            const int32_t id = plant[k];
            auto* item = card->GetComponent<GamePlantItem>();
            // The id is an index into the plant table; one outside it leaves the card hidden
            // rather than showing old data.
            if (item != nullptr && id >= 0 &&
                static_cast<size_t>(id) < _dataPlants->plants.size()) {
                item->SetPlantData(_dataPlants->plants[static_cast<size_t>(id)]);
                filled = true;
            }
        }
        card->SetActive(filled);
    }
    StartRoutine(StartGameIE());
}

engine::Routine GameManager::StartGameIE() {
    co_await engine::Wait(2.0);
    OpeningTrigger(GameCamera, "left");
    LoadDefaultPlant();
    OpeningStep(world(), 1, "camera_left");

    co_await engine::Wait(3.0);
    OpeningTrigger(GameCamera, "right");
    OpeningStep(world(), 2, "camera_right");

    co_await engine::Wait(2.0);
    OpeningTrigger(Cooldown, "show");
    OpeningStep(world(), 3, "countdown");

    co_await engine::Wait(7.0);
    // Runs beside this routine, which does not wait for it: five cannons appear from 14.5 to 15.3
    // seconds, before the display at 16.
    StartRoutine(ShowCanon());
    OpeningStep(world(), 4, "cannons");

    co_await engine::Wait(2.0);
    if (GameHub) {
        if (auto* animator = GameHub->GetComponent<engine::Animator>()) {
            animator->SetBool("show", true);
        }
    }
    InitUI();
    OpeningStep(world(), 5, "hud");

    co_await engine::Wait(1.0);
    if (LevelText) {
        LevelText->SetActive(true);
        engine::Transform& label = LevelText->transform();
        if (label.childCount() > 0) {
            if (auto* text = label.GetChild(0).gameObject().GetComponent<engine::Text>()) {
                // Levels count from 0, so level 0 reads as 1. Widening before the addition keeps
                // the largest 32-bit level from overflowing.
                text->text = world().prefs().GetString(kLevelTextKey, kLevelTextDefault) +
                             std::to_string(int64_t{level} + 1);
            }
        }
    }
    if (ScrowInGame) {
        if (auto* crow = ScrowInGame->GetComponent<CrowSkill>()) {
            crow->Init(listMagicSeleted);
            crow->Show();
        }
    }
    OpeningStep(world(), 6, "level_label");

    co_await engine::Wait(5.0);
    OpeningStep(world(), 7, "wave");
    StartWave();
}

engine::Routine GameManager::ShowCanon() {
    co_await engine::Wait(0.5);
    for (size_t k = 0; k < CanonList.size(); ++k) {
        if (engine::GameObject* cannon = CanonList[k].get()) {
            cannon->SetActive(true);
            if (auto* order = cannon->GetComponent<BaseOder>()) {
                // The place in CanonList is the cannon's row, so the list must stay in row order.
                order->FindChildSetRow(cannon->transform(), static_cast<int>(k));
            }
            if (world().trace().enabled()) {
                world().trace().Emit("cannon_shown", {{"row", k}});
            }
        }
        // Outside the check on purpose: an empty slot still takes its 0.2 seconds, so the cannons
        // after it keep their times.
        co_await engine::Wait(0.2);
    }
}

void GameManager::LoadDefaultPlant() {
    const DataLevel::Level* current = CurrentLevel();
    // Positions 0 and 4 are both read below, hence the need for five.
    if (current == nullptr || swampPosition.size() < 5) {
        return;
    }
    const float x0 = swampPosition[0].x;
    const float y0 = swampPosition[0].y;
    const float y4 = swampPosition[4].y;
    for (const engine::TemplateRef& preview : current->defaultMonter) {
        if (!preview || !preview->root) {
            continue;
        }
        engine::GameObject& copy = world().Instantiate(*preview->root);
        const float x =
            world().random().Range(x0 - kOpeningPreviewSpreadX, x0 + kOpeningPreviewSpreadX);
        const float y = world().random().Range(y4, y0);
        // Depth follows height: a copy at y 1 gets z -2, one at y -1 gets z -4.
        copy.transform().SetPosition({x, y, y - kOpeningPreviewDepthShift});
        world().Destroy(copy, kOpeningPreviewLife);
    }
}

}  // namespace game
