#include "game/projectiles/BulletAutoDestroy.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/content/LayerNames.h"
#include "game/grid/BaseOder.h"
#include "game/grid/RowSorting.h"
#include "game/projectiles/ImpactDamage.h"

namespace game {

namespace {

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
    // Reached only by a value outside the enumeration, since the switch has no default.
    return "Unknown";
}

}  // namespace

void BulletAutoDestroy::SetRowOder(int _row) {
    // Stored before the order is worked out, because the row also decides whom the effect may hit,
    // even when no draw order exists for it.
    row = _row;
    const int order = RowSortingOrder(
        _row, {minOderRow1, minOderRow2, minOderRow3, minOderRow4, minOderRow5}, addOderByType);
    if (order >= 0) {
        SortParticlesAndPictures(gameObject(), order);
    }
}

void BulletAutoDestroy::setOderSprite(int oder) {
    SortPictures(gameObject(), oder);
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
    const int monsters = world().layers().Find(kZombiesLayer);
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
        // Ticks fall 0.2, 1.2 and 2.2 seconds after entry, so an effect that lasts 2.5 seconds
        // from then hits three times.
        co_await engine::Wait(delay);
        // Looked up anew after every wait, as the target may have been destroyed in the meantime.
        engine::GameObject* touched = target.get();
        if (touched == nullptr) {
            co_return;
        }
        Hit(*touched);
        delay = kPosionInterval;
    }
}

void BulletAutoDestroy::Hit(engine::GameObject& touched) {
    // Copied once, so the trace reports the same amount that was dealt.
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
