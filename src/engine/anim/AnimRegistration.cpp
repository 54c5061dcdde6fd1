/*
 * Connects the animation code to the engine: one call describes its components to the type
 * registry, the other gives the asset store a loader for each data type and ties each folder's
 * .json files to that type.
 */
#include "engine/anim/AnimRegistration.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/detail/AnimatorLoader.h"
#include "engine/anim/detail/FigureLoader.h"
#include "engine/data/Assets.h"
#include "engine/data/Reflect.h"

namespace engine {

void RegisterAnimTypes(TypeRegistry& types) {
    SkeletonAnimation::Reflect(types);
    Animator::Reflect(types);
}

void RegisterAnimAssets(Assets& assets) {
    assets.RegisterLoader<FigureData>(&LoadFigureFile);
    assets.RegisterLoader<AnimatorData>(&LoadAnimatorFile);
    assets.RegisterFolder("figures", {".json"}, std::type_index(typeid(FigureData)));
    assets.RegisterFolder("animators", {".json"}, std::type_index(typeid(AnimatorData)));
}

}  // namespace engine
