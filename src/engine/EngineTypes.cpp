/*
 * Gathers the engine modules' registrations behind two calls, one filling a type registry and the
 * other an asset store, so that a caller need not name each module.
 */
#include "engine/EngineTypes.h"

#include "engine/ads/AdTypes.h"
#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectTree.h"
#include "engine/data/Reflect.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderRegistration.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterPhysicsTypes(types);
    RegisterRenderTypes(types);
    RegisterAnimTypes(types);
    RegisterAudioTypes(types);
    RegisterInputTypes(types);
    RegisterAdTypes(types);
}

// Physics, input and ads register types only, while the data step appears only here.
void RegisterEngineAssets(Assets& assets) {
    RegisterDataAssets(assets);
    RegisterRenderAssets(assets);
    RegisterAnimAssets(assets);
    RegisterAudioAssets(assets);
}

}  // namespace engine
