#pragma once

#include <optional>
#include <string>

#include "engine/anim/AnimatorData.h"
#include "engine/anim/AnimatorMachine.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Assets.h"

namespace engine {

class GameObject;
class TypeRegistry;

// Plays a small state machine (a `controller` file under animators/) on its object: the current
// state's position offset and scale are written into the object's local transform relative to
// the values it had at Awake; alpha and visibility are read by the renderers. Advances in its own
// Update with scaled time, or unscaled time for panels shown while the game is paused.
class Animator final : public Component {
  public:
    static void Reflect(TypeRegistry& types);

    void Awake() override;
    void Update() override;

    const AssetRef<AnimatorData>& controller() const { return controller_; }
    // Starts the new machine in its initial state; parameters start over.
    void SetController(AssetRef<AnimatorData> controller);
    bool unscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // Names the controller does not have are ignored.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Empty without a controller.
    std::string CurrentState() const;

    float alpha() const { return values_.alpha; }
    bool visible() const { return values_.visible; }

  private:
    // Made from the controller when first needed, so parameters can be set before Awake.
    AnimatorMachine* Machine() const;
    void Apply();

    AssetRef<AnimatorData> controller_;
    bool unscaledTime_ = false;

    mutable std::optional<AnimatorMachine> machine_;
    AnimatorValues values_;
    bool awoken_ = false;
    Vec3 restPosition_;
    Vec3 restScale_{1.0f, 1.0f, 1.0f};
};

// The alpha an object is drawn with: the product of the alphas of the animators on it and its
// ancestors (a switched-off animator keeps its last values), 0 where one of them is invisible.
float InheritedAlpha(const GameObject& object);

}  // namespace engine
