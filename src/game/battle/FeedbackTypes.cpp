/*
 * Registers the boss display and the speed button with the type registry, which lets a scene set
 * their fields by name.
 */
#include "game/battle/FeedbackTypes.h"

#include "engine/data/Reflect.h"

#include "game/battle/BossBanner.h"
#include "game/battle/SpeedToggle.h"

namespace game {

void RegisterFeedbackTypes(engine::TypeRegistry& types) {
    // Only what the scene sets is listed; the seen bosses, the followed one and the time left are
    // private running state and start fresh.
    types.Component<BossBanner>("BossBanner")
        .Field("banner", &BossBanner::banner)
        .Field("healthBar", &BossBanner::healthBar)
        .Field("healthFill", &BossBanner::healthFill)
        .Field("bannerTime", &BossBanner::bannerTime);

    // ToggleSpeed is the one operation here that can be called by name, for the button.
    types.Component<SpeedToggle>("SpeedToggle")
        .Field("label", &SpeedToggle::label)
        .Field("pausedLook", &SpeedToggle::pausedLook)
        .Field("fastScale", &SpeedToggle::fastScale)
        .Field("normalKey", &SpeedToggle::normalKey)
        .Field("fastKey", &SpeedToggle::fastKey)
        .Field("normalText", &SpeedToggle::normalText)
        .Field("fastText", &SpeedToggle::fastText)
        .Method("ToggleSpeed", &SpeedToggle::ToggleSpeed);
}

}  // namespace game
