/*
 * Carries out the parts of the bosses' skills that act on the field. A strike is placed at once,
 * while a gate pair needs a routine, because its exit opens after a pause in which the boss, the
 * anchor or the entry gate may disappear. Strikes and gates are copied from a template first and
 * given their row afterwards, through whichever component carries it. A boss registers in the
 * shared phapSu.
 */
#include <cstddef>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/GameManager.h"
#include "game/bosses/GateTelepot.h"
#include "game/grid/BaseOder.h"
#include "game/grid/Cell.h"
#include "game/monsters/MonterAttack.h"
#include "game/projectiles/BulletAutoDestroy.h"

namespace game {

namespace {

constexpr float kGateExitShift = 3.0f;  // the exit gate stands this far toward the row's end
constexpr float kGateExitDelay = 0.3f;

const char* GateTypeName(GateTelepot::GateType type) {
    return type == GateTelepot::GateType::In ? "In" : "Out";
}

// A gate copy at the point, in the row, of the type; the entry gate's collider is switched on.
engine::GameObject& OpenGate(engine::World& w, const engine::GameObject& original, engine::Vec3 at,
                             int row, GateTelepot::GateType type) {
    engine::GameObject& gate = w.Instantiate(original, at);
    if (auto* impact = gate.GetComponent<BulletAutoDestroy>()) {
        impact->SetRow(row);
        impact->SetRowOder(row);
    }
    if (auto* telepot = gate.GetComponent<GateTelepot>()) {
        telepot->type = type;
    }
    // Only the entry gate is touched here; the exit gate's collider keeps the state it has in the
    // template.
    if (type == GateTelepot::GateType::In) {
        if (auto* collider = gate.GetComponent<engine::Collider2D>()) {
            collider->SetEnabled(true);
        }
    }
    if (w.trace().enabled()) {
        w.trace().Emit("gate_open",
                       {{"type", GateTypeName(type)}, {"row", row}, {"x", at.x}, {"y", at.y}});
    }
    return gate;
}

}  // namespace

void GameManager::CreateEffectAll(const engine::TemplateRef& fireMagicPr, int damage) {
    if (!fireMagicPr || !fireMagicPr->root || GridCell.empty()) {
        return;
    }
    engine::World& w = world();
    // Every cell takes part, those of blocked rows too.
    const auto pick = static_cast<size_t>(w.random().Range(0, static_cast<int>(GridCell.size())));
    // The index relies on the integer Range leaving out its upper bound: with 45 cells the highest
    // valid pick is 44.
    const engine::Ref<engine::GameObject>& cellObject = GridCell[pick];
    const Cell* cell = cellObject ? cellObject->GetComponent<Cell>() : nullptr;
    // There is no second draw: a pick that hits an empty entry or an object without a Cell means
    // no strike this time.
    if (cell == nullptr) {
        return;
    }
    const engine::Vec3 at = cellObject->transform().position();
    engine::GameObject& strike = w.Instantiate(*fireMagicPr->root, at);
    const int row = cell->Row();
    // Row and damage belong to this copy alone; the template keeps its own values for the next
    // strike.
    if (auto* attack = strike.GetComponent<MonterAttack>()) {
        attack->SetRow(row);
        attack->SetRowOder(row);
        attack->damage = damage;
    }
    if (w.trace().enabled()) {
        w.trace().Emit("fire_magic", {{"row", row},
                                      {"col", cell->Colum()},
                                      {"cell", static_cast<int>(pick)},
                                      {"damage", damage},
                                      {"x", at.x},
                                      {"y", at.y}});
    }
}

void GameManager::CreateTelepotGate(const engine::TemplateRef& TelepotPr,
                                    const engine::Ref<engine::GameObject>& local,
                                    engine::GameObject& boss) {
    // The boss is handed over as a Ref, not a plain reference, so that the routine can test after
    // its wait whether it still exists.
    StartRoutine(CreateTelepotGateIE(TelepotPr, local, engine::Ref<engine::GameObject>(&boss),
                                     kGateExitDelay));
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references to the caller's objects could dangle after the wait.
engine::Routine GameManager::CreateTelepotGateIE(engine::TemplateRef TelepotPr,
                                                 engine::Ref<engine::GameObject> local,
                                                 engine::Ref<engine::GameObject> boss,
                                                 float delay) {
    if (!TelepotPr || !TelepotPr->root || !local) {
        co_return;
    }
    engine::World& w = world();
    // Row 0 stands in when there is no boss to ask.
    int row = boss ? RowOf(*boss) : 0;
    // Held as a Ref across the wait, since the entry gate may be gone by the time it is to be
    // linked.
    engine::Ref<engine::GameObject> goIn(&OpenGate(
        w, *TelepotPr->root, local->transform().position(), row, GateTelepot::GateType::In));
    co_await engine::Wait(delay);
    // Without the anchor there is no place for the exit, so the pair ends with the entry gate
    // alone.
    if (!local) {
        co_return;
    }
    // The boss may have changed rows during the wait. If it is gone, the row read before the wait
    // still serves.
    if (boss) {
        row = RowOf(*boss);
    }
    // The anchor's position is read again too, so the exit follows a moving boss: an anchor now at
    // x 2.0 puts the exit at -1.0.
    const engine::Vec3 now = local->transform().position();
    engine::GameObject& goOut =
        OpenGate(w, *TelepotPr->root, {now.x - kGateExitShift, now.y, now.z}, row,
                 GateTelepot::GateType::Out);
    // The link can be made only now, because gateOut needs the finished exit gate.
    if (goIn) {
        if (auto* telepot = goIn->GetComponent<GateTelepot>()) {
            telepot->gateOut = engine::Ref<engine::GameObject>(&goOut);
        }
    }
}

void GameManager::SaveBossPhapSu(engine::GameObject& go) {
    // Noted before the assignment, so the trace tells whether this call took the place. With A
    // registered and still there, a call for B reports A as registered and taken as false.
    const bool kept = !phapSu;
    if (kept) {
        phapSu = engine::Ref<engine::GameObject>(&go);
    }
    if (world().trace().enabled()) {
        world().trace().Emit(
            "boss_registered",
            {{"name", go.name()}, {"registered", phapSu ? phapSu->name() : ""}, {"taken", kept}});
    }
}

}  // namespace game
