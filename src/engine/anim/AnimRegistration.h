#pragma once

namespace engine {

class Assets;
class TypeRegistry;

// The components SkeletonAnimation and Animator.
void RegisterAnimTypes(TypeRegistry& types);
// The loaders of figures (FigureData, under figures/) and animators (AnimatorData, under
// animators/).
void RegisterAnimAssets(Assets& assets);

}  // namespace engine
