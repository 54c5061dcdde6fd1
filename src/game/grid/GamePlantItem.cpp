/*
 * Carries a seed card through a drag: SetPlantData fills it from a plant record, OnBeginDrag
 * spawns a ghost, OnDrag moves it, and OnEndDrag plants in the cell that the ghost's ItemDrag
 * reports. The price is checked against the battle's SunBank at both ends of the drag and
 * subtracted only once the plant stands. The reference obj doubles as the "drag in progress" flag,
 * so DropGhost, which clears it, has to end a drag however it finishes. Refusals leave a trace
 * event with a short reason.
 */
#include "game/grid/GamePlantItem.h"

#include <cstddef>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "game/grid/BaseOder.h"
#include "game/grid/Cell.h"
#include "game/grid/ItemDrag.h"
#include "game/services/BattleLawn.h"
#include "game/services/PlantPlacement.h"
#include "game/services/SunBank.h"
#include "game/settings/SoundManager.h"

namespace game {

namespace {

// Used both when the ghost is spawned and on each move, so the ghost stays at one depth while it
// follows the pointer.
constexpr float kCardGhostDepth = 10.0f;
constexpr int kCardGhostOrder = 90;  // above everything on the field

void CardDragRefused(engine::World& world, const char* reason) {
    if (engine::Trace& trace = world.trace(); trace.enabled()) {
        trace.Emit("drag_refused", {{"reason", reason}});
    }
}

}  // namespace

// Goes through SetSprite and SetTxtprice rather than the fields, so the visible picture and price
// change with the stored values.
void GamePlantItem::SetPlantData(const DataPlants::Plant& v) {
    plantData = v;
    id = plantData.id;
    SetSprite(plantData.icon);
    SetTxtprice(plantData.price);
    target = plantData.plant;
    temp = plantData.PlantTemp;
}

void GamePlantItem::SetSprite(engine::PictureRef v) {
    sprite = std::move(v);
    if (icon) {
        icon->picture = sprite;
    }
}

void GamePlantItem::SetTxtprice(int32_t v) {
    txtprice = v;
    if (price) {
        price->text = std::to_string(v);
    }
}

// An exact match is enough: 50 sun pays a price of 50, 49 does not. Without a battle's bank the
// card counts as unpaid.
bool GamePlantItem::CheckSun() const {
    return SunBank::OfBattle() != nullptr && SunBank::OfBattle()->SunNumber() >= txtprice;
}

// The animator is looked up on the parent of the price text; when the text, parent or animator is
// absent, the cue is skipped.
void GamePlantItem::PriceCue(const char* trigger) const {
    if (!price) {
        return;
    }
    if (engine::Transform* panel = price->transform().parent()) {
        if (auto* animator = panel->gameObject().GetComponent<engine::Animator>()) {
            animator->SetTrigger(trigger);
        }
    }
}

void GamePlantItem::RefuseForSun() const {
    PriceCue("remove");
    if (SoundManager::instance) {
        SoundManager::instance->PlayRefused();
    }
}

void GamePlantItem::Update() {
    if (!unpaidLook) {
        return;
    }
    const bool unpaid = !CheckSun();
    // Compared first so that SetActive is called only when the affordability changes, not on every
    // update.
    if (unpaidLook->activeSelf() != unpaid) {
        unpaidLook->SetActive(unpaid);
    }
}

void GamePlantItem::OnPointerDown(const engine::PointerEvent& /*event*/) {}

void GamePlantItem::OnBeginDrag(const engine::PointerEvent& event) {
    if (!target || !target->root) {
        world().log().Write("Plant " + std::to_string(id) +
                            " has no drag ghost template: its card cannot be dragged");
        CardDragRefused(world(), "no ghost");
        return;
    }
    if (obj) {
        return;  // another finger already drags this card
    }
    if (!CheckSun()) {
        RefuseForSun();
        CardDragRefused(world(), "sun");
        return;
    }
    const engine::Vec3 at{event.worldPosition.x, event.worldPosition.y, kCardGhostDepth};
    engine::GameObject& ghost = world().Instantiate(*target->root, at, 0.0f);
    obj = &ghost;
    // OnDrag and OnEndDrag ignore events from other pointers, so a second finger can neither move
    // nor drop this ghost.
    dragPointer_ = event.pointerId;
    // A ghost without an ItemDrag still follows the pointer, but it has no cell to report, so its
    // drop is refused with "cell".
    if (auto* drag = ghost.GetComponent<ItemDrag>()) {
        drag->SetTempInCellPref(temp);
        drag->SetOder(kCardGhostOrder);
    }
    PriceCue("add");
}

void GamePlantItem::OnDrag(const engine::PointerEvent& event) {
    if (!obj || event.pointerId != dragPointer_) {
        return;
    }
    obj->transform().SetPosition({event.worldPosition.x, event.worldPosition.y, kCardGhostDepth});
}

void GamePlantItem::OnEndDrag(const engine::PointerEvent& event) {
    if (!obj || event.pointerId != dragPointer_) {
        return;
    }
    engine::GameObject* cellObject = nullptr;
    if (const auto* drag = obj->GetComponent<ItemDrag>()) {
        cellObject = drag->CellTarget().get();
    }
    const auto plants = BattleLawn::OfBattle() ? BattleLawn::OfBattle()->GetPlantData()
                                               : engine::AssetRef<DataPlants>();
    // The id must be a position in the battle's plant table: with 8 plants, 0 to 7 pass, while -1
    // (a card never filled) and 8 do not. Over a cell, an unknown id plants nothing and emits no
    // refusal.
    const bool known = plants && id >= 0 && static_cast<size_t>(id) < plants->plants.size();
    if (cellObject == nullptr || cellObject->GetComponent<Cell>() == nullptr) {
        CardDragRefused(world(), "cell");
    } else if (known) {
        // The sun may have been spent by another card since this drag began.
        if (!CheckSun()) {
            RefuseForSun();
            CardDragRefused(world(), "sun");
        } else if (!Plant(*cellObject)) {
            CardDragRefused(world(), "cell");
        }
    }
    DropGhost();
}

// Clears obj too, so an end-of-drag event arriving afterwards returns early and cannot plant.
void GamePlantItem::OnDisable() {
    DropGhost();
}

// Expects CheckSun to have passed just before. The checks that can fail come ahead of any change,
// so a false result leaves the cell and the sun as they were.
bool GamePlantItem::Plant(engine::GameObject& cellObject) {
    auto* cell = cellObject.GetComponent<Cell>();
    // Another card may have been placed in this cell since the ghost entered it.
    if (cell == nullptr || cell->HasPlant()) {
        return false;
    }
    if (!plantData.PlantPrefab || !plantData.PlantPrefab->root) {
        world().log().Write("Plant " + std::to_string(id) +
                            " has no plant template: nothing is planted");
        return false;
    }
    const engine::Vec3 spot = cellObject.transform().position();
    engine::GameObject& plant =
        world().Instantiate(*plantData.PlantPrefab->root, {spot.x, spot.y, 0.0f}, 0.0f);
    if (auto* order = plant.GetComponent<BaseOder>()) {
        order->FindChildSetRow(plant.transform(), cell->Row());
    }
    if (auto* base = plant.GetComponent<PlantPlacement>()) {
        base->SetPlantData(plantData);
        base->SetCell(&cellObject);
    }
    plant.SetActive(true);
    // Marks the cell as taken, which makes the check at the top refuse the next card dropped here.
    cell->SetHasPlant(true);
    // Dereferenced without a test because CheckSun is true only when a bank exists.
    SunBank& manager = *SunBank::OfBattle();
    manager.SubSun(txtprice);
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("plant_placed", {{"plant", id},
                                    {"cell", cell->Id()},
                                    {"row", cell->Row()},
                                    {"colum", cell->Colum()},
                                    {"price", txtprice},
                                    {"sun", manager.SunNumber()}});
    }
    return true;
}

void GamePlantItem::DropGhost() {
    engine::GameObject* ghost = obj.get();
    // The local pointer keeps the ghost reachable for the clean-up below, while the card is
    // already free for a new drag.
    obj.Reset();
    if (ghost == nullptr) {
        return;
    }
    if (const auto* drag = ghost->GetComponent<ItemDrag>()) {
        // The preview is a separate object known through the ghost's ItemDrag, so it is fetched
        // and destroyed before the ghost.
        if (engine::GameObject* preview = drag->tempInCell.get()) {
            world().Destroy(*preview);
        }
    }
    world().Destroy(*ghost);
}

}  // namespace game
