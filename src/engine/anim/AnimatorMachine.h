#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorData.h"
#include "engine/core/Math.h"

namespace engine {

// What the current state makes of the object, relative to its rest values.
struct AnimatorValues {
    Vec2 position;           // offset added to the rest position
    Vec2 scale{1.0f, 1.0f};  // factors on the rest scale
    float alpha = 1.0f;
    bool visible = true;
};

// The running state machine of an animator: parameters, the current state and its time.
// Transitions are taken in Step, "any" transitions first, then those from the current state,
// each list in file order. Triggers stay set until a transition uses them or they are reset.
// An "any" transition does not re-enter the current state unless a trigger takes it.
class AnimatorMachine {
  public:
    explicit AnimatorMachine(std::shared_ptr<const AnimatorData> data);

    const AnimatorData& data() const { return *data_; }

    // Unknown names, and names of the other kind of parameter, are ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Advances the current state by dt seconds, then takes the transitions whose conditions hold;
    // a state entered starts at its beginning.
    void Step(float dt);

    const std::string& CurrentState() const { return data_->states[state_].name; }
    float stateTime() const { return time_; }
    // A state that does not loop has played to its end.
    bool finished() const;
    AnimatorValues Values() const;

  private:
    // The index of the parameter of that name and kind; -1 for none.
    int ParameterIndex(std::string_view name, AnimatorParameter::Kind kind) const;
    bool Holds(const AnimatorTransition& t) const;
    void Enter(const AnimatorTransition& t);
    void TakeTransitions();

    std::shared_ptr<const AnimatorData> data_;
    std::vector<bool> values_;  // per parameter: the trigger is set / the bool's value
    int state_ = 0;
    float time_ = 0.0f;
};

}  // namespace engine
