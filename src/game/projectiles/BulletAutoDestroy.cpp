#include "game/projectiles/BulletAutoDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grid/BaseOder.h"
#include "game/projectiles/ImpactDamage.h"

namespace game {

namespace {

constexpr const char* kImpactMonsterLayer = "Zombies";

const char* ImpactTypeName(ExploType type) {
    switch (type) {
        case ExploType::Normal:
            return "Normal";
        case ExploType::Single:
            return "Single";
        case ExploType::MutilRow:
            return "MutilRow";
        case ExploType::MutilAll:
            return "MutilAll";
        case ExploType::Posion:
            return "Posion";
    }
    return "Unknown";
}

// Visits the components of type T on the object and, depth first, below it; hidden objects
// only when includeHidden is set (the object itself is always visited). No allocation: impacts
// are sorted every time one is made.
template <class T, class Visit>
void ImpactVisitTree(engine::GameObject& object, bool includeHidden, const Visit& visit) {
    for (const auto& component : object.components()) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            visit(*typed);
        }
    }
    for (engine::GameObject* child : object.transform().children()) {
        if (includeHidden || child->activeInHierarchy()) {
            ImpactVisitTree<T>(*child, includeHidden, visit);
        }
    }
}

}  // namespace

int BulletAutoDestroy::OrderForRow(int r) const {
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

void BulletAutoDestroy::SetRowOder(int _row) {
    row = _row;
    const int order = OrderForRow(_row);
    if (order < 0) {
        return;
    }
    // Particles of hidden children keep their order; pictures are sorted throughout.
    ImpactVisitTree<engine::ParticleSystem>(
        gameObject(), false, [order](engine::ParticleSystem& p) { p.sortingOrder = order; });
    setOderSprite(order);
}

void BulletAutoDestroy::setOderSprite(int oder) {
    ImpactVisitTree<engine::SpriteRenderer>(
        gameObject(), true, [oder](engine::SpriteRenderer& s) { s.sortingOrder = oder; });
}

void BulletAutoDestroy::Start() {
    if (autoDestroy) {
        world().Destroy(gameObject(), time);
    }
}

void BulletAutoDestroy::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!hasTakenDame) {
        return;
    }
    engine::GameObject& touched = other.gameObject();
    const int monsters = world().layers().Find(kImpactMonsterLayer);
    if (monsters < 0 || touched.layer() != monsters) {
        return;
    }
    switch (type) {
        case ExploType::Single:
        case ExploType::MutilRow: {
            const auto* oder = touched.GetComponent<BaseOder>();
            if (oder != nullptr && oder->Row() == row) {
                Hit(touched);
            }
            break;
        }
        case ExploType::MutilAll:
            Hit(touched);
            break;
        case ExploType::Posion:
            StartRoutine(PosionDamageIE(&touched, kPosionFirstDelay));
            break;
        case ExploType::Normal:
        default:
            break;
    }
}

engine::Routine BulletAutoDestroy::PosionDamageIE(engine::Ref<engine::GameObject> target,
                                                  double delay) {
    // One chain per entering collider; it runs as long as this object and the target exist,
    // whether or not the target stays inside.
    for (;;) {
        co_await engine::Wait(delay);
        engine::GameObject* touched = target.get();
        if (touched == nullptr) {
            co_return;
        }
        Hit(*touched);
        delay = kPosionInterval;
    }
}

void BulletAutoDestroy::Hit(engine::GameObject& touched) {
    const int amount = damage;
    const ImpactTargets reached = DamageTouched(touched, amount);
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        nlohmann::json targets = nlohmann::json::array();
        if (reached.health) {
            targets.push_back("MonterHealth");
        }
        if (reached.body) {
            targets.push_back("Body");
        }
        if (reached.shield) {
            targets.push_back("Seld");
        }
        trace.Emit("impact", {{"type", ImpactTypeName(type)},
                              {"row", row},
                              {"damage", amount},
                              {"object", touched.name()},
                              {"targets", std::move(targets)}});
    }
}

}  // namespace game
