#include "game/grid/RowSorting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {

// Visits the components of type T on the object and, depth first, below it; hidden objects
// only when includeHidden is set (the object itself is always visited). Nothing is collected on
// the way: strikes and impacts are sorted every time one is made.
template <class T, class Visit>
void RowSortingVisitTree(engine::GameObject& object, bool includeHidden, const Visit& visit) {
    for (const auto& component : object.components()) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            visit(*typed);
        }
    }
    for (engine::GameObject* child : object.transform().children()) {
        if (includeHidden || child->activeInHierarchy()) {
            RowSortingVisitTree<T>(*child, includeHidden, visit);
        }
    }
}

}  // namespace

int RowSortingOrder(int row, const std::array<int32_t, 5>& bases, int32_t addByType) {
    if (row < 0 || row >= static_cast<int>(bases.size())) {
        return -1;
    }
    return bases[static_cast<size_t>(row)] + addByType;
}

void SortPictures(engine::GameObject& object, int order) {
    RowSortingVisitTree<engine::SpriteRenderer>(
        object, true, [order](engine::SpriteRenderer& s) { s.sortingOrder = order; });
}

void SortParticlesAndPictures(engine::GameObject& object, int order) {
    RowSortingVisitTree<engine::ParticleSystem>(
        object, false, [order](engine::ParticleSystem& p) { p.sortingOrder = order; });
    SortPictures(object, order);
}

}  // namespace game
