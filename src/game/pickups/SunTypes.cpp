/*
 * Makes the fields of the sun and the gold coin known to the engine's type registry under string
 * names. Both pass through one template, so they expose the same list, and a field added there
 * appears for both.
 */
#include "game/pickups/SunTypes.h"

#include <cstdint>

#include "engine/data/Reflect.h"
#include "game/pickups/GoldDrop.h"
#include "game/pickups/Sun.h"

namespace game {

namespace {

// The fields live in FallingPiece: each is named with its type, as a member of the base.
template <class Piece>
void RegisterPiece(engine::TypeRegistry& types, const char* name) {
    // What Component returns depends on Piece, so each chained call needs the word template;
    // without it the compiler reads the following < as less-than.
    types.Component<Piece>(name)
        .template Field<int32_t>("type", &Piece::type)
        .template Field<PieceState>("state", &Piece::state)
        .template Field<float>("speed", &Piece::speed)
        .template Field<float>("timeDelay", &Piece::timeDelay)
        .template Field<engine::Vec3>("sunBar", &Piece::sunBar)
        .template Field<int32_t>("row", &Piece::row)
        .template Field<float>("moveFromX", &Piece::moveFromX)
        .template Field<float>("moveFromY", &Piece::moveFromY)
        .template Field<float>("moveToX", &Piece::moveToX)
        .template Field<float>("moveToY", &Piece::moveToY)
        .template Field<float>("time", &Piece::time);
}

}  // namespace

void RegisterSunTypes(engine::TypeRegistry& types) {
    RegisterPiece<Sun>(types, "Sun");
    RegisterPiece<GoldDrop>(types, "GoldDrop");
}

}  // namespace game
