#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Math.h"

namespace engine {

struct AnimatorParameter {
    enum class Kind { Trigger, Bool };
    std::string name{};
    Kind kind = Kind::Trigger;
    bool initial = false;  // booleans only
};

template <class T>
struct Tween {
    T from{};
    T to{};
};

// A state: a tween of the object's position offset, scale factor, alpha and visibility over its
// duration. A property the state does not name rests (offset 0, scale 1, alpha 1, visible).
struct AnimatorStateData {
    std::string name{};
    float duration = 0.0f;
    bool loop = false;  // loops never finish; the others hold their end values
    Easing easing = Easing::Linear;
    float cycles = 3.0f;  // swings of the "shake" easing
    std::optional<Tween<Vec2>> position{};
    std::optional<Tween<Vec2>> scale{};
    std::optional<Tween<float>> alpha{};
    std::optional<bool> visible{};
};

// Moves from a state (or any state) to another when all its conditions hold.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    static constexpr int kNone = -1;
    int from = kAnyState;
    int to = 0;
    int trigger = kNone;  // a trigger parameter, used up by the transition
    int boolean = kNone;  // a bool parameter that must equal value
    bool value = true;
    bool finished = false;  // the current state has played to its end
};

struct AnimatorData {
    std::string path{};
    std::vector<AnimatorParameter> parameters{};
    std::vector<AnimatorStateData> states{};
    std::vector<AnimatorTransition> transitions{};  // tried in file order, "any" ones first
    int initial = 0;
    // Whether any state moves or scales the object; the animator leaves the rest to others.
    bool animatesPosition = false;
    bool animatesScale = false;

    int FindParameter(std::string_view name) const;  // -1 when unknown
    int FindState(std::string_view name) const;      // -1 when unknown
};

}  // namespace engine
