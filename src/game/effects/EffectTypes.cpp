/*
 * Registers the two effect components with the type registry and has AnimationSnap's data checked
 * after loading.
 */
#include "game/effects/EffectTypes.h"

#include "engine/data/Reflect.h"
#include "game/effects/AnimationSnap.h"
#include "game/effects/ImageShake.h"

namespace game {

void RegisterEffectTypes(engine::TypeRegistry& types) {
    types.Component<AnimationSnap>("AnimationSnap")
        .Field("state", &AnimationSnap::state)
        .Field("Skelo", &AnimationSnap::Skelo)
        .Field("attackTime", &AnimationSnap::attackTime)
        .AfterLoad([](AnimationSnap& snap, engine::LoadContext& ctx) {
            // A list with one name has no index 1 and fails here, whereas Start would just return
            // and replay nothing.
            if (snap.state.size() < 2) {
                ctx.Fail(
                    "AnimationSnap needs at least two animation names in state ([1] is replayed)");
            }
        });
    types.Component<ImageShake>("ImageShake");
}

}  // namespace game
