/*
 * Makes the creative's fields and its two button handlers reachable by name, so a template can set
 * the countdown and connect buttons to them.
 */
#include "engine/ads/AdTypes.h"

#include "engine/ads/AdCreative.h"
#include "engine/data/Reflect.h"

namespace engine {

void RegisterAdTypes(TypeRegistry& types) {
    types.Component<AdCreative>("AdCreative")
        .Field("closeButton", &AdCreative::closeButton)
        .Field("countdownLabel", &AdCreative::countdownLabel)
        .Field("countdown", &AdCreative::countdown)
        .Method("Close", &AdCreative::Close)
        .Method("Click", &AdCreative::Click);
}

}  // namespace engine
