/*
 * Plays the game through synthetic mouse events, deciding from the state of the world and acting
 * only through the input system. Feed drives it: when no step is queued and the rest is over it
 * asks for a plan, and the planners queue pointer steps stamped with future frames through Tap,
 * Drag and Hover. Feed then pushes each step once its frame has come. Planning waits for an empty
 * queue, so every decision sees the world after the previous gesture. Reaching Phase::Done ends
 * the planning.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Button.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerSpace.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Screen.h"
#include "game/battle/Defeated.h"
#include "game/battle/GameManager.h"
#include "game/battle/Victory.h"
#include "game/grid/BaseOder.h"
#include "game/grid/Cell.h"
#include "game/grid/GamePlantItem.h"
#include "game/menus/PlantAndSkill.h"
#include "game/menus/PlantItem.h"
#include "game/pickups/Sun.h"

namespace app {

namespace {

constexpr int kDragSteps = 8;
constexpr int kRestFrames = 6;  // between gestures, as a player's hand would

// A player can only touch what the screen shows: cards still sliding in and suns still above
// the top edge are out of reach.
bool OnScreen(engine::World& world, engine::Vec2 screen) {
    const engine::PixelSize size = engine::Screen::Of(world).size();
    return screen.x >= 0.0f && screen.y >= 0.0f && screen.x < static_cast<float>(size.width) &&
           screen.y < static_cast<float>(size.height);
}

engine::PointerInput MouseInput(engine::PointerInput::Type type, engine::Vec2 screen) {
    return {type, engine::kMousePointer, engine::PointerKind::Mouse, screen};
}

engine::GameObject* ButtonWithMethod(engine::GameObject& panel, const std::string& method) {
    for (engine::Button* button : panel.GetComponentsInChildren<engine::Button>()) {
        for (const auto& binding : button->onClick) {
            if (binding.method == method) {
                return &button->gameObject();
            }
        }
    }
    return nullptr;
}

// A result panel is open once its animator's "show" is on (panels stay active, hidden by it).
bool PanelOpen(const engine::Ref<engine::GameObject>& panel) {
    // A missing or inactive panel counts as closed; an active one without an animator counts as
    // open.
    if (!panel || !panel->activeInHierarchy()) {
        return false;
    }
    const auto* animator = panel->GetComponent<engine::Animator>();
    return animator == nullptr || animator->GetBool("show");
}

}  // namespace

// Strictly after both the current frame and the last queued step, which keeps steps_ sorted by
// frame; Feed looks only at the front and relies on that. At frame 100 with a last step at 105
// this gives 106, with an empty queue 101.
int64_t AutoPlayer::NextFrame(engine::World& world) const {
    return std::max(world.frame() + 1, steps_.empty() ? int64_t{0} : steps_.back().frame + 1);
}

engine::Vec2 AutoPlayer::ScreenOf(engine::World& world, const engine::GameObject& object) const {
    return engine::ScreenCentreOf(object, engine::PointerSpace::Of(world));
}

// Moves first so the pointer is already there when the press comes, then holds for two frames:
// planned at frame 100, it moves at 101, presses at 102 and releases at 104.
void AutoPlayer::Tap(engine::World& world, engine::Vec2 screen) {
    using Type = engine::PointerInput::Type;
    const int64_t at = NextFrame(world);
    steps_.push_back({at, MouseInput(Type::Move, screen)});
    steps_.push_back({at + 1, MouseInput(Type::Down, screen)});
    steps_.push_back({at + 3, MouseInput(Type::Up, screen)});
}

void AutoPlayer::Drag(engine::World& world, engine::Vec2 from, engine::Vec2 to) {
    using Type = engine::PointerInput::Type;
    int64_t at = NextFrame(world);
    steps_.push_back({at, MouseInput(Type::Move, from)});
    steps_.push_back({++at, MouseInput(Type::Down, from)});
    for (int i = 1; i <= kDragSteps; ++i) {
        // The cast keeps this from being an integer division, which would give 0 until the last
        // step. The eighth move has f = 1 and lands on the target before the release.
        const float f = static_cast<float>(i) / kDragSteps;
        steps_.push_back({++at, MouseInput(Type::Move, from + (to - from) * f)});
    }
    steps_.push_back({at + 2, MouseInput(Type::Up, to)});
}

void AutoPlayer::Hover(engine::World& world, engine::Vec2 screen) {
    steps_.push_back({NextFrame(world), MouseInput(engine::PointerInput::Type::Move, screen)});
}

void AutoPlayer::Feed(engine::World& world, engine::InputSystem& input) {
    if (steps_.empty() && world.frame() >= restUntil_ && phase_ != Phase::Done) {
        PlanScene(world);
    }
    // A loop, not a single test, because several steps can be due at once if frames were skipped.
    while (!steps_.empty() && steps_.front().frame <= world.frame()) {
        input.Push(steps_.front().input);
        steps_.pop_front();
        if (steps_.empty()) {
            // Counted from the last step pushed: a release at frame 104 allows the next plan from
            // frame 110.
            restUntil_ = world.frame() + kRestFrames;
        }
    }
}

void AutoPlayer::Plan(engine::World& world) {
    // An open result panel comes before everything else, even while there is nothing to tap yet.
    if (PlanResult(world)) {
        return;
    }
    if (phase_ == Phase::Choose) {
        PlanChoice(world);
        return;
    }
    if (naive_.strategy == AutoPlayStrategy::Naive) {
        // The || is control flow: planting is tried only when no sun was there to collect.
        PlanSunCollection(world) || PlanPlantingNaive(world);  // no magic: the floor
    } else if (!PlanSunCollection(world) && !PlanMagic(world)) {
        PlanPlanting(world);
    }
}

// Queues at most one tap per call. Cards already chosen are skipped, so repeated calls work
// through the wanted list until the table is full.
bool AutoPlayer::PlanChoice(engine::World& world) {
    auto* table = world.FindObjectOfType<game::PlantAndSkill>();
    if (table == nullptr || table->plants.empty()) {
        return false;
    }
    if (table->maxSeleted >= 5) {
        if (PlanMagicChoice(world)) {
            return true;
        }
        if (table->PlayButton && table->PlayButton->activeInHierarchy()) {
            Tap(world, ScreenOf(world, *table->PlayButton));
            phase_ = Phase::Battle;
            return true;
        }
        return false;
    }
    for (int32_t id : PlantsToChoose(*table)) {
        if (id >= static_cast<int32_t>(table->plants.size()) || !table->plants[id]) {
            continue;
        }
        auto* card = table->plants[id]->GetComponent<game::PlantItem>();
        if (card != nullptr && card->Unlock() && !card->Seleted()) {
            Tap(world, ScreenOf(world, *table->plants[id]));
            return true;
        }
    }
    return false;
}

bool AutoPlayer::PlanSunCollection(engine::World& world) {
    const engine::PointerSpace space = engine::PointerSpace::Of(world);
    world.FindObjectsOfType(suns_);
    for (game::Sun* sun : suns_) {
        const engine::Vec2 screen = space.WorldToScreen(sun->transform().position());
        if ((sun->state == game::PieceState::Falling || sun->state == game::PieceState::Lying) &&
            OnScreen(world, screen)) {
            // Hovering is the whole gesture here, one sun per plan; the next sun waits for the
            // next plan.
            Hover(world, screen);
            return true;
        }
    }
    return false;
}

bool AutoPlayer::PlanPlanting(engine::World& world) {
    auto* battle = game::GameManager::instance.get();
    if (battle == nullptr) {
        return false;
    }
    // A sun maker counts once the drop has planted it (a drop can be refused).
    if (sunMakerCell_) {
        const auto* cell = sunMakerCell_->GetComponent<game::Cell>();
        sunMakersPlaced_ += cell != nullptr && cell->HasPlant() ? 1 : 0;
        // Reset so that one drop is counted at most once.
        sunMakerCell_.Reset();
    }
    bool sunMaker = false;
    bool inTurn = false;
    engine::GameObject* bestCard = PickSeedCard(world, *battle, sunMaker, inTurn);
    if (bestCard == nullptr) {
        return false;
    }
    // Sun makers go to the back column, shooters from the front of the lawn's left half, rows
    // with monsters first.
    std::array<int, 5> threatened{};
    for (const auto& monster : battle->montersList) {
        if (monster) {
            if (auto* order = monster->GetComponent<game::BaseOder>()) {
                // Monsters outside rows 0 to 4 are ignored, which keeps the index inside the
                // array.
                if (order->Row() >= 0 && order->Row() < 5) {
                    ++threatened[order->Row()];
                }
            }
        }
    }
    engine::GameObject* bestCell = nullptr;
    // Below the lowest shooter score, so a cell scoring 0 can still be picked.
    int bestCellScore = -1;
    for (const auto& cellRef : battle->GridCell) {
        if (!cellRef) {
            continue;
        }
        auto* cell = cellRef->GetComponent<game::Cell>();
        auto* collider = cellRef->GetComponent<engine::Collider2D>();
        if (cell == nullptr || cell->HasPlant() || collider == nullptr || !collider->enabled() ||
            MonsterStandsOver(*battle, *cellRef)) {
            continue;
        }
        const int column = cell->Colum();
        // For a shooter each monster in the row adds 20, more than the best column bonus of 9, so
        // threat outranks column. Two monsters give 49 at column 1, 47 at column 3 and 40 at
        // column 4. A sun maker scores 100 at column 0 and 49 at column 1.
        const int score = sunMaker ? (column == 0 ? 100 : 50 - column)
                                   : threatened[cell->Row()] * 20 +
                                         (column >= 1 && column <= 3 ? 10 - column : 0);
        // Strictly greater, so among equal cells the first in GridCell wins.
        if (score > bestCellScore) {
            bestCellScore = score;
            bestCell = cellRef.get();
        }
    }
    if (bestCell == nullptr) {
        return false;
    }
    Drag(world, ScreenOf(world, *bestCard), ScreenOf(world, *bestCell));
    if (sunMaker) {
        sunMakerCell_ = bestCell;
    }
    // The turn moves on only once a drag is queued; a plan that found no cell leaves it as it was.
    defenderTurn_ += inTurn ? 1 : 0;
    return true;
}

// True means the result screen owns this frame and Plan must do nothing more, whether or not a tap
// was queued.
bool AutoPlayer::PlanResult(engine::World& world) {
    auto* battle = game::GameManager::instance.get();
    if (battle == nullptr) {
        return false;
    }
    if (PanelOpen(battle->GameVictory)) {
        auto* panel = battle->GameVictory->GetComponentInChildren<game::Victory>();
        if (panel == nullptr || !panel->hasClick) {
            return true;  // the count-up still runs: wait
        }
        if (engine::GameObject* next = ButtonWithMethod(*battle->GameVictory, "NextClick")) {
            Tap(world, ScreenOf(world, *next));
        }
        // Set even when no button was found. A tap just queued is still delivered, since Feed
        // checks the phase only before planning.
        phase_ = Phase::Done;
        return true;
    }
    if (PanelOpen(battle->GameDefead)) {
        if (engine::GameObject* replay = ButtonWithMethod(*battle->GameDefead, "ReplayClick")) {
            Tap(world, ScreenOf(world, *replay));
        }
        phase_ = Phase::Done;
        return true;
    }
    return false;
}

}  // namespace app
