#include "game/monsters/MonterAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grid/BaseOder.h"
#include "game/plants/HealPlants.h"

namespace game {

namespace {

constexpr const char* kMonterAttackPlantsLayer = "Plants";

// Visits the components of type T on the object and, depth first, below it; hidden children
// only when includeHidden is set. Strikes come often, so nothing is collected on the way.
template <class T, class Visit>
void StrikeVisitTree(engine::GameObject& object, bool includeHidden, const Visit& visit) {
    for (const auto& component : object.components()) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            visit(*typed);
        }
    }
    for (engine::GameObject* child : object.transform().children()) {
        if (includeHidden || child->activeInHierarchy()) {
            StrikeVisitTree<T>(*child, includeHidden, visit);
        }
    }
}

}  // namespace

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
    auto* health = plant.GetComponent<HealPlants>();
    if (health == nullptr) {
        return;
    }
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("strike_hit", {{"row", row}, {"damage", damage}, {"plant", plant.name()}});
    }
    health->TakenDamage(damage);
}

bool MonterAttack::Reaches(const engine::GameObject& plant) const {
    const int plantsLayer = world().layers().Find(kMonterAttackPlantsLayer);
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
        default:
            return false;
    }
}

int MonterAttack::OrderForRow(int r) const {
    switch (r) {
        case 0:
            return minOderRow1 + addOderByType;
        case 1:
            return minOderRow2 + addOderByType;
        case 2:
            return minOderRow3 + addOderByType;
        case 3:
            return minOderRow4 + addOderByType;
        case 4:
            return minOderRow5 + addOderByType;
        default:
            return -1;
    }
}

void MonterAttack::SetRowOder(int _row) {
    row = _row;
    const int order = OrderForRow(_row);
    if (order < 0) {
        return;
    }
    // Particles of hidden children keep their order; pictures are sorted throughout.
    StrikeVisitTree<engine::ParticleSystem>(
        gameObject(), false, [order](engine::ParticleSystem& p) { p.sortingOrder = order; });
    StrikeVisitTree<engine::SpriteRenderer>(
        gameObject(), true, [order](engine::SpriteRenderer& s) { s.sortingOrder = order; });
}

}  // namespace game
