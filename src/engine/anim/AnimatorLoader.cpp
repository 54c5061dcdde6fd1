/*
 * Turns an animator's JSON document into AnimatorData, replacing names with indices so that the
 * machine needs no name lookups to follow transitions. Sections are read in a fixed order,
 * whatever their order in the document: parameters and states first, since the initial state and
 * the transitions are looked up among them. Each reader fills a local record, checks it and only
 * then appends it to the output. The checks here keep rules that the machine relies on without
 * testing them again.
 */
#include "engine/anim/detail/AnimatorLoader.h"

#include "engine/anim/detail/DocumentReader.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/LoadContext.h"

namespace engine {

namespace {

// Writes straight into the caller's AnimatorData and also searches it while reading, so a lookup
// sees just what has been appended so far.
class AnimatorReader : DocumentReader {
  public:
    AnimatorReader(LoadContext& context, AnimatorData& out) : DocumentReader(context), out_(out) {}

    void Read() {
        ExpectObject({"parameters", "states", "initial", "transitions"});
        if (Has("parameters")) {
            ctx().InMember("parameters", [&] { ReadArray([&] { ReadParameter(); }); });
        }
        Require("states");
        ctx().InMember("states", [&] { ReadArray([&] { ReadState(); }); });
        // The machine always indexes a current state, so an empty list cannot be accepted.
        if (out_.states.empty()) {
            FailAt("states", "an animator needs at least one state");
        }
        // When omitted, the index stays 0 and the first state listed is the initial one.
        if (HasValue("initial")) {
            out_.initial = ReadStateName("initial", false);
        }
        if (Has("transitions")) {
            ctx().InMember("transitions", [&] { ReadArray([&] { ReadTransition(); }); });
        }
    }

  private:
    void ReadParameter() {
        ExpectObject({"name", "type", "default"});
        AnimatorParameter parameter;
        parameter.name = RequiredName();
        // The new parameter is not in the list yet, so a match means an earlier one has the same
        // name. Triggers and bools share one set of names.
        if (out_.FindParameter(parameter.name) >= 0) {
            FailAt("name", "a second parameter \"" + parameter.name + "\"");
        }
        std::string type;
        Required("type", type);
        if (type == "trigger") {
            parameter.kind = AnimatorParameter::Kind::Trigger;
            if (Has("default")) {
                FailAt("default", "a trigger has no default");
            }
        } else if (type == "bool") {
            parameter.kind = AnimatorParameter::Kind::Bool;
            // Stays false when the document gives no default.
            Optional("default", parameter.initial);
        } else {
            FailAt("type", "a parameter type is \"trigger\" or \"bool\", not \"" + type + "\"");
        }
        out_.parameters.push_back(std::move(parameter));
    }

    void ReadState() {
        ExpectObject({"name", "duration", "loop", "easing", "cycles", "position", "scale", "alpha",
                      "visible"});
        AnimatorStateData state;
        state.name = RequiredName();
        // ReadStateName turns this word into kAnyState for "from", so a state with that name could
        // not be told apart there.
        if (state.name == "any") {
            FailAt("name", "\"any\" stands for every state in transitions; pick another name");
        }
        if (out_.FindState(state.name) >= 0) {
            FailAt("name", "a second state \"" + state.name + "\"");
        }
        Optional("duration", state.duration);
        if (state.duration < 0.0f) {
            FailAt("duration", "a duration cannot be negative");
        }
        Optional("loop", state.loop);
        // Progress through a loop is its time modulo the duration, so a zero duration would leave
        // no cycle to play.
        if (state.loop && state.duration <= 0.0f) {
            FailAt("loop", "a looping state needs a duration greater than 0");
        }
        if (Has("easing")) {
            std::string name;
            Required("easing", name);
            auto easing = EasingByName(name);
            // The dereference below counts on FailAt not returning, as do the index uses after the
            // lookups further down.
            if (!easing) {
                FailAt("easing", "unknown easing \"" + name + "\"");
            }
            state.easing = *easing;
        }
        Optional("cycles", state.cycles);
        if (Has("position")) {
            state.position = ReadVectorTween("position", false);
            // One state naming a position is enough. The Animator then writes the position in the
            // other states too, which brings the object back to its rest place when they do not
            // name one.
            out_.animatesPosition = true;
        }
        if (Has("scale")) {
            state.scale = ReadVectorTween("scale", true);
            out_.animatesScale = true;
        }
        if (Has("alpha")) {
            state.alpha = ReadFloatTween("alpha");
        }
        if (Has("visible")) {
            bool visible = true;
            Required("visible", visible);
            state.visible = visible;
        }
        out_.states.push_back(std::move(state));
    }

    // A value, or {"from": value, "to": value}.
    template <class F>
    auto ReadTween(const char* key, F&& readValue) {
        using T = decltype(readValue());
        // The tween's type is whatever readValue returns. A plain value fills both ends, so
        // "alpha": 0.5 holds 0.5 for the whole state, while {"from": 0, "to": 1} runs between the
        // two. In the object form both ends are required.
        Tween<T> tween;
        ctx().InMember(key, [&] {
            if (!ctx().value().is_object()) {
                tween.from = tween.to = readValue();
                return;
            }
            ExpectObject({"from", "to"});
            Require("from");
            Require("to");
            ctx().InMember("from", [&] { tween.from = readValue(); });
            ctx().InMember("to", [&] { tween.to = readValue(); });
        });
        return tween;
    }

    Tween<float> ReadFloatTween(const char* key) {
        return ReadTween(key, [&] {
            float value = 0.0f;
            LoadValue(value, ctx());
            return value;
        });
    }

    // [x, y]; a single number for a scale means the same factor on both axes.
    Tween<Vec2> ReadVectorTween(const char* key, bool uniformAllowed) {
        return ReadTween(key, [&] {
            Vec2 value;
            // A scale of 2 becomes (2, 2). Anything else, including a single number given as a
            // position, goes to the Vec2 loader.
            if (uniformAllowed && ctx().value().is_number()) {
                const float factor = ctx().value().get<float>();
                value = {factor, factor};
            } else {
                LoadValue(value, ctx());
            }
            return value;
        });
    }

    // Returns an index into the states read so far, which is why transitions come after them.
    int ReadStateName(const char* key, bool anyAllowed) {
        std::string name;
        Required(key, name);
        if (anyAllowed && name == "any") {
            return AnimatorTransition::kAnyState;
        }
        const int index = out_.FindState(name);
        if (index < 0) {
            FailAt(key, "unknown state \"" + name + "\"");
        }
        return index;
    }

    // The machine keeps triggers and bools in one list of flags and clears the flag of a trigger
    // it uses. A bool accepted as a trigger would lose its value that way, so the kind must match.
    int ReadParameterName(const char* key, AnimatorParameter::Kind kind) {
        std::string name;
        Required(key, name);
        const int index = out_.FindParameter(name);
        if (index < 0) {
            FailAt(key, "unknown parameter \"" + name + "\"");
        }
        if (out_.parameters[index].kind != kind) {
            FailAt(key, "\"" + name + "\" is not a " +
                            (kind == AnimatorParameter::Kind::Trigger ? "trigger" : "bool"));
        }
        return index;
    }

    // The conditions given are combined: with "trigger", "bool" and "finished" all present, all
    // three must hold at the same moment.
    void ReadTransition() {
        ExpectObject({"from", "to", "trigger", "bool", "value", "finished"});
        AnimatorTransition transition;
        transition.from = ReadStateName("from", true);
        transition.to = ReadStateName("to", false);
        if (Has("trigger")) {
            transition.trigger = ReadParameterName("trigger", AnimatorParameter::Kind::Trigger);
        }
        if (Has("bool")) {
            transition.boolean = ReadParameterName("bool", AnimatorParameter::Kind::Bool);
            // Defaults to true, so naming just the bool waits for it to be set.
            Optional("value", transition.value);
        } else if (Has("value")) {
            FailAt("value", "\"value\" belongs to a \"bool\" condition");
        }
        Optional("finished", transition.finished);
        if (transition.finished && transition.from == AnimatorTransition::kAnyState) {
            FailAt("finished", "\"finished\" needs a \"from\" state");
        }
        // Without a condition the transition would hold on every check, and its source state would
        // be left as soon as it was entered.
        if (transition.trigger == AnimatorTransition::kNone &&
            transition.boolean == AnimatorTransition::kNone && !transition.finished) {
            ctx().Fail("a transition needs a \"trigger\", a \"bool\" or \"finished\": true");
        }
        out_.transitions.push_back(transition);
    }

    AnimatorData& out_;
};

}  // namespace

// The file name is kept in the data as its path. The reader and its context live only for this
// call, while the result is returned by value.
AnimatorData ReadAnimator(const JsonDocument& doc, Assets& assets) {
    AnimatorData animator;
    animator.path = doc.fileName();
    LoadContext ctx(doc, assets.types(), assets);
    AnimatorReader(ctx, animator).Read();
    return animator;
}

std::shared_ptr<AnimatorData> LoadAnimatorFile(Assets& assets, const std::string& path) {
    return std::make_shared<AnimatorData>(ReadAnimator(assets.ReadDocument(path), assets));
}

}  // namespace engine
