#include "engine/EngineTypes.h"

#include "engine/data/Assets.h"
#include "engine/data/ObjectTree.h"
#include "engine/data/Reflect.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& /*types*/) {}

void RegisterEngineAssets(Assets& assets) {
    RegisterDataAssets(assets);
}

}  // namespace engine
