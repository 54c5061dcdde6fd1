/*
 * Turns a strike's contact with a collider into damage on a plant. The creator sends the row
 * first, then sets the damage; a contact then passes through Reaches, which checks layer and row,
 * before PlantHealth takes the damage. Contacts that fail a check are ignored without a trace
 * entry.
 */
#include "game/monsters/MonterAttack.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/content/LayerNames.h"
#include "game/grid/BaseOder.h"
#include "game/grid/RowSorting.h"
#include "game/services/PlantHealth.h"

namespace game {

void MonterAttack::Start() {
    if (autoDestroy) {
        world().Destroy(gameObject(), time);
    }
}

void MonterAttack::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& plant = other.gameObject();
    if (!hasTakenDame || !Reaches(plant)) {
        return;
    }
    auto* health = plant.GetComponent<PlantHealth>();
    if (health == nullptr) {
        return;
    }
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("strike_hit", {{"row", row}, {"damage", damage}, {"plant", plant.name()}});
    }
    health->TakenDamage(damage);
}

bool MonterAttack::Reaches(const engine::GameObject& plant) const {
    const int plantsLayer = world().layers().Find(kPlantsLayer);
    if (plantsLayer < 0 || plant.layer() != plantsLayer) {
        return false;
    }
    switch (type) {
        case ExploType::Single:
        case ExploType::MutilRow: {
            const auto* order = plant.GetComponent<BaseOder>();
            return order != nullptr && order->Row() == row;
        }
        case ExploType::MutilAll:
            return true;
        // Normal and Posion end here, so a strike of either kind touches plants without hurting
        // them.
        default:
            return false;
    }
}

void MonterAttack::SetRowOder(int _row) {
    // The row is stored before the draw order is worked out, so Reaches compares against it even
    // when a negative order leaves the renderers unsorted.
    row = _row;
    const int order = RowSortingOrder(
        _row, {minOderRow1, minOderRow2, minOderRow3, minOderRow4, minOderRow5}, addOderByType);
    if (order >= 0) {
        SortParticlesAndPictures(gameObject(), order);
    }
}

}  // namespace game
