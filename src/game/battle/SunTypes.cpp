/*
 * Registers the sun and the coin with the type registry, binding each public field to a name. The
 * names are separate strings, so renaming a member in C++ leaves its registered name unchanged.
 */
#include "game/battle/SunTypes.h"

#include "engine/data/Reflect.h"
#include "game/battle/GoldDrop.h"
#include "game/battle/Sun.h"

namespace game {

void RegisterSunTypes(engine::TypeRegistry& types) {
    // The running state is registered too: state and time are listed beside settings such as
    // timeDelay.
    types.Component<Sun>("Sun")
        .Field("type", &Sun::type)
        .Field("state", &Sun::state)
        .Field("speed", &Sun::speed)
        .Field("timeDelay", &Sun::timeDelay)
        .Field("sunBar", &Sun::sunBar)
        .Field("row", &Sun::row)
        .Field("moveFromX", &Sun::moveFromX)
        .Field("moveFromY", &Sun::moveFromY)
        .Field("moveToX", &Sun::moveToX)
        .Field("moveToY", &Sun::moveToY)
        .Field("time", &Sun::time);

    // Uses the same field names as Sun, so the two lists need to be changed together if they are
    // to stay alike.
    types.Component<GoldDrop>("GoldDrop")
        .Field("type", &GoldDrop::type)
        .Field("state", &GoldDrop::state)
        .Field("speed", &GoldDrop::speed)
        .Field("timeDelay", &GoldDrop::timeDelay)
        .Field("sunBar", &GoldDrop::sunBar)
        .Field("row", &GoldDrop::row)
        .Field("moveFromX", &GoldDrop::moveFromX)
        .Field("moveFromY", &GoldDrop::moveFromY)
        .Field("moveToX", &GoldDrop::moveToX)
        .Field("moveToY", &GoldDrop::moveToY)
        .Field("time", &GoldDrop::time);
}

}  // namespace game
