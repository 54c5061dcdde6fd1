#pragma once

#include <cstdint>

#include "game/content/LayerNames.h"

namespace game {

// The magic items by id (the id of a shop record, also its place in the table sorted by id).
enum class MagicId : int32_t {
    Shield = 0,
    RebonRing = 1,
    CanonReload = 2,
    AttackBuff = 3,
    SpeedBuff = 4,
    Bomb = 5,
    Thunder = 6,
};

inline constexpr const char* kMagicCannonLayer = "All";

// The layer of the objects a magic item acts on; none for an id that casts nothing.
inline constexpr const char* MagicTargetLayer(int32_t id) {
    switch (static_cast<MagicId>(id)) {
        case MagicId::Shield:
        case MagicId::RebonRing:
        case MagicId::AttackBuff:
        case MagicId::SpeedBuff:
            return kPlantsLayer;
        case MagicId::CanonReload:
            return kMagicCannonLayer;
        case MagicId::Bomb:
        case MagicId::Thunder:
            return kZombiesLayer;
    }
    return nullptr;
}

}  // namespace game
