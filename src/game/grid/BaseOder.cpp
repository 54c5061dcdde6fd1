/*
 * Turns a battlefield row into a sorting order and applies it to an object's picture, figure or
 * particles. The sorting methods get their order from OrderForRow and change nothing when it is
 * negative. They do not store the row they are given; SetRow does that, and FindChildSetRow
 * spreads it through a hierarchy.
 */
#include "game/grid/BaseOder.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grid/RowSorting.h"

namespace game {

// Sorting reaches hidden parts too: a plant or a cell preview is sorted for its row before it
// is shown.
namespace {
constexpr bool kBaseOderIncludesHidden = true;
}  // namespace

// With the default values row 2 gives 25 + 2 = 27 and row 5 gives -1. Callers skip any negative
// result, so a base and addOderByType that add up to less than 0 also leave the order unchanged.
int BaseOder::OrderForRow(int r) const {
    return RowSortingOrder(r, {minOderRow1, minOderRow2, minOderRow3, minOderRow4, minOderRow5},
                           addOderByType);
}

// A value outside 0 to 4 is still stored and returned by Row(); just the sorting is skipped.
void BaseOder::SetRow(int32_t value) {
    row = value;
    if (setOder) {
        SkeloOderByRow(value);
    }
}

void BaseOder::ImageOderByRow(int _row) {
    const int order = OrderForRow(_row);
    if (order < 0) {
        return;
    }
    if (auto* picture =
            gameObject().GetComponentInChildren<engine::SpriteRenderer>(kBaseOderIncludesHidden)) {
        picture->sortingOrder = order;
    }
}

void BaseOder::SkeloOderByRow(int _row) {
    const int order = OrderForRow(_row);
    if (order < 0) {
        return;
    }
    if (auto* figure = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(
            kBaseOderIncludesHidden)) {
        figure->SetSortingOrder(order);
    }
}

void BaseOder::TempSkeloOderByRow(int _row) {
    SkeloOderByRow(_row);
}

void BaseOder::SetBulletOderByRow(int _row) {
    ImageOderByRow(_row);
    SetParticleRowOder(_row);
}

void BaseOder::SetParticleRowOder(int _row) {
    const int order = OrderForRow(_row);
    if (order < 0) {
        return;
    }
    setOderAll(order);
}

void BaseOder::setOderAll(int oder) {
    for (auto* particles :
         gameObject().GetComponentsInChildren<engine::ParticleSystem>(kBaseOderIncludesHidden)) {
        particles->sortingOrder = oder;
    }
}

// Each BaseOder found gets the row through its own SetRow, so its own bases and setOder apply.
// Objects without one are passed over, but their children are still visited.
void BaseOder::FindChildSetRow(engine::Transform& tran, int row) {
    if (auto* order = tran.gameObject().GetComponent<BaseOder>()) {
        order->SetRow(row);
    }
    for (engine::GameObject* child : tran.children()) {
        FindChildSetRow(child->transform(), row);
    }
}

int RowOf(const engine::GameObject& object) {
    const auto* order = object.GetComponent<BaseOder>();
    return order != nullptr ? order->Row() : 0;
}

}  // namespace game
