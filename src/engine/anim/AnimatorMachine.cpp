/*
 * Runs the state machine described by an AnimatorData, which is shared and never changed here.
 * What varies is the current state, the time spent in it and one flag per parameter. Step adds
 * time and then follows the transitions that hold; Values works out the pose from state and time
 * without changing either, so it can be called at any point after a step.
 */
#include "engine/anim/AnimatorMachine.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Enough to pass through a few zero-length states in one step; a cycle of them stops here.
constexpr int kMachineMaxHopsPerStep = 8;

// A factor outside 0..1 goes past the ends: from 1 to 2 at 1.1 gives 2.1.
template <class T>
T MachineTweenAt(const Tween<T>& tween, float factor) {
    return tween.from + (tween.to - tween.from) * factor;
}

}  // namespace

// state_ reads the data through data_, since the parameter has been moved from; data_ must
// therefore be declared before state_.
AnimatorMachine::AnimatorMachine(std::shared_ptr<const AnimatorData> data)
    : data_(std::move(data)), state_(data_->initial) {
    values_.resize(data_->parameters.size());
    for (size_t i = 0; i < data_->parameters.size(); ++i) {
        values_[i] = data_->parameters[i].initial;
    }
}

// A name of the other kind counts as unknown, so SetBool cannot fire a trigger and SetTrigger
// cannot change a bool.
int AnimatorMachine::ParameterIndex(std::string_view name, AnimatorParameter::Kind kind) const {
    const int index = data_->FindParameter(name);
    return index >= 0 && data_->parameters[index].kind == kind ? index : -1;
}

// The flag stays set until a transition uses it or ResetTrigger clears it, even if the current
// state has no use for it yet.
void AnimatorMachine::SetTrigger(std::string_view name) {
    if (const int index = ParameterIndex(name, AnimatorParameter::Kind::Trigger); index >= 0) {
        values_[index] = true;
    }
}

void AnimatorMachine::ResetTrigger(std::string_view name) {
    if (const int index = ParameterIndex(name, AnimatorParameter::Kind::Trigger); index >= 0) {
        values_[index] = false;
    }
}

bool AnimatorMachine::IsTriggerSet(std::string_view name) const {
    const int index = ParameterIndex(name, AnimatorParameter::Kind::Trigger);
    return index >= 0 && values_[index];
}

void AnimatorMachine::SetBool(std::string_view name, bool value) {
    if (const int index = ParameterIndex(name, AnimatorParameter::Kind::Bool); index >= 0) {
        values_[index] = value;
    }
}

bool AnimatorMachine::GetBool(std::string_view name) const {
    const int index = ParameterIndex(name, AnimatorParameter::Kind::Bool);
    return index >= 0 && values_[index];
}

// A one-shot state of zero length is finished as soon as it is entered.
bool AnimatorMachine::finished() const {
    const AnimatorStateData& s = data_->states[state_];
    return !s.loop && time_ >= s.duration;
}

bool AnimatorMachine::Holds(const AnimatorTransition& t) const {
    if (t.from != AnimatorTransition::kAnyState && t.from != state_) {
        return false;
    }
    // An "any" transition on a bool would keep holding in its own target and restart it on every
    // step. One with a trigger may re-enter the state, because the trigger is used up.
    if (t.from == AnimatorTransition::kAnyState && t.to == state_ &&
        t.trigger == AnimatorTransition::kNone) {
        return false;
    }
    if (t.trigger != AnimatorTransition::kNone && !values_[t.trigger]) {
        return false;
    }
    if (t.boolean != AnimatorTransition::kNone && values_[t.boolean] != t.value) {
        return false;
    }
    return !t.finished || finished();
}

// Clearing the trigger here keeps one SetTrigger from driving a second hop in the same step. Time
// past the end of the old state is not carried over.
void AnimatorMachine::Enter(const AnimatorTransition& t) {
    if (t.trigger != AnimatorTransition::kNone) {
        values_[t.trigger] = false;
    }
    state_ = t.to;
    time_ = 0.0f;
}

void AnimatorMachine::TakeTransitions() {
    for (int hop = 0; hop < kMachineMaxHopsPerStep; ++hop) {
        const AnimatorTransition* taken = nullptr;
        // Transitions from any state get the first pass, so they win over the current state's own
        // even when listed later. Within a pass the first match in file order is taken.
        for (bool anyPass : {true, false}) {
            for (const AnimatorTransition& t : data_->transitions) {
                if ((t.from == AnimatorTransition::kAnyState) == anyPass && Holds(t)) {
                    taken = &t;
                    break;
                }
            }
            if (taken != nullptr) {
                break;
            }
        }
        if (taken == nullptr) {
            return;
        }
        Enter(*taken);
    }
}

// Time is added first, so a state that ends within this step can be left in it. A dt of 0 just
// follows transitions.
void AnimatorMachine::Step(float dt) {
    time_ += dt;
    TakeTransitions();
}

AnimatorValues AnimatorMachine::Values() const {
    const AnimatorStateData& s = data_->states[state_];
    float progress = 1.0f;
    // A state without duration shows its end values at once. For a loop of 2 seconds at time 2.5,
    // progress is 0.5 / 2 = 0.25.
    if (s.duration > 0.0f) {
        progress = s.loop ? std::fmod(time_, s.duration) / s.duration : time_ / s.duration;
    }
    const float factor = Ease(s.easing, progress, s.cycles);
    AnimatorValues v;
    if (s.position) {
        v.position = MachineTweenAt(*s.position, factor);
    }
    if (s.scale) {
        v.scale = MachineTweenAt(*s.scale, factor);
    }
    if (s.alpha) {
        // Overshooting easings may carry the scale past its ends, but not the alpha.
        v.alpha = std::clamp(MachineTweenAt(*s.alpha, factor), 0.0f, 1.0f);
    }
    if (s.visible) {
        v.visible = *s.visible;
    }
    return v;
}

}  // namespace engine
