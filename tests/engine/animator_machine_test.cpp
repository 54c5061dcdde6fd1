/*
 * Exercises the animator state machine, the easing curves and the loader that reads animators from
 * JSON. The machine tests put an AnimatorMachine on shared AnimatorData, set bools or triggers by
 * name, advance it with Step, and compare the state name, state time and tweened values.
 * Step(0.0f) lets transitions be taken without time passing, which separates a state change from
 * the motion that follows. The loader test feeds in broken documents and matches the text of the
 * ContentError.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/AnimatorMachine.h"
#include "engine/anim/Easing.h"
#include "engine/anim/detail/AnimatorLoader.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonDocument.h"
#include "support/TestWorld.h"

namespace {

using engine::AnimatorData;
using engine::AnimatorMachine;
using engine::Easing;

constexpr float kMachineEps = 1e-4f;

// Reads an animator document given as text; the file name in errors is "animators/t.json".
std::shared_ptr<const AnimatorData> MachineTestData(const std::string& text) {
    testing_support::TestWorld t;
    std::string error;
    auto doc = engine::JsonDocument::Parse(text, "animators/t.json", error);
    // A parse failure arrives as text, not as an exception. Rethrowing it as ContentError lets one
    // table of bad documents cover both malformed JSON and bad content.
    if (!doc) {
        throw engine::ContentError(error);
    }
    return std::make_shared<AnimatorData>(engine::ReadAnimator(*doc, *t.assets));
}

std::shared_ptr<const AnimatorData> MachineDevPanel() {
    testing_support::TestWorld t;
    engine::RegisterAnimAssets(*t.assets);
    std::string error;
    auto data = t.assets->TryLoad<AnimatorData>("animators/dev/panel.json", error);
    EXPECT_TRUE(data) << error;
    return data;
}

// Walks the panel through its full round: hidden, opening, shown, pulse, shown, closing, hidden.
// The steps rely on the durations in panel.json, so new times there need new numbers here.
TEST(AnimatorMachine, PanelOpensPulsesAndCloses) {
    AnimatorMachine m(MachineDevPanel());
    EXPECT_EQ(m.CurrentState(), "hidden");
    EXPECT_FALSE(m.Values().visible);
    EXPECT_FLOAT_EQ(m.Values().alpha, 0.0f);

    m.SetBool("show", true);
    EXPECT_TRUE(m.GetBool("show"));
    m.Step(0.0f);
    EXPECT_EQ(m.CurrentState(), "opening");
    EXPECT_TRUE(m.Values().visible) << "a state that does not name visibility shows the object";
    m.Step(0.125f);
    // outBack overshoots the scale past 1 before it settles; alpha stays within 0..1.
    EXPECT_GT(m.Values().scale.x, 0.5f);
    EXPECT_LE(m.Values().alpha, 1.0f);
    m.Step(0.2f);
    EXPECT_EQ(m.CurrentState(), "shown");
    EXPECT_FLOAT_EQ(m.Values().scale.x, 1.0f);
    EXPECT_FLOAT_EQ(m.Values().alpha, 1.0f);

    m.SetTrigger("add");
    m.Step(0.0f);
    EXPECT_EQ(m.CurrentState(), "pulse");
    EXPECT_FALSE(m.IsTriggerSet("add")) << "the transition used the trigger up";
    m.Step(0.15f);
    EXPECT_NEAR(m.Values().scale.x, 1.2f, kMachineEps);
    EXPECT_NEAR(m.Values().scale.y, 1.2f, kMachineEps);
    m.SetTrigger("add");
    m.Step(0.0f);
    EXPECT_NEAR(m.stateTime(), 0.0f, kMachineEps) << "a second add restarts the pulse";
    m.Step(0.35f);
    EXPECT_EQ(m.CurrentState(), "shown");

    m.SetBool("show", false);
    m.Step(0.0f);
    EXPECT_EQ(m.CurrentState(), "closing");
    // Closing lasts 0.2 s, so this is t = 0.5. InQuad gives 0.5 * 0.5 = 0.25, and a scale going
    // from 1 to 0 has come down to 0.75.
    m.Step(0.1f);
    EXPECT_NEAR(m.Values().scale.x, 1.0f - 0.25f, kMachineEps) << "inQuad at half way";
    m.Step(0.1f);
    EXPECT_EQ(m.CurrentState(), "hidden");
    EXPECT_FALSE(m.Values().visible);
}

// A trigger that no transition takes stays set over later steps, and would still be there when the
// panel reaches a state that listens for it.
TEST(AnimatorMachine, TriggersWaitUntilATransitionUsesThemOrTheyAreReset) {
    AnimatorMachine m(MachineDevPanel());
    m.SetTrigger("add");  // no transition from "hidden" takes it
    m.Step(1.0f);
    EXPECT_EQ(m.CurrentState(), "hidden");
    EXPECT_TRUE(m.IsTriggerSet("add"));
    m.ResetTrigger("add");
    EXPECT_FALSE(m.IsTriggerSet("add"));
    m.SetBool("show", true);
    m.Step(0.0f);
    m.Step(0.3f);
    m.Step(0.0f);
    EXPECT_EQ(m.CurrentState(), "shown") << "the reset trigger does not pulse";
}

// A parameter is matched by name and kind together. Setting an unknown name or the wrong kind
// changes nothing, and asking for one answers false instead of throwing.
TEST(AnimatorMachine, UnknownNamesAreIgnored) {
    AnimatorMachine m(MachineDevPanel());
    m.SetTrigger("nope");
    m.ResetTrigger("nope");
    m.SetBool("nope", true);
    m.SetBool("add", true);  // a trigger, not a bool
    m.SetTrigger("show");    // a bool, not a trigger
    EXPECT_FALSE(m.GetBool("nope"));
    EXPECT_FALSE(m.GetBool("add"));
    EXPECT_FALSE(m.GetBool("show"));
    EXPECT_FALSE(m.IsTriggerSet("add"));
    m.Step(1.0f);
    EXPECT_EQ(m.CurrentState(), "hidden");
}

// No initial state is named, so the machine starts in the first one, idle. Because "on" defaults
// to true, the first Step already moves idle to hop. "go" and "on" share that target so that a
// trigger and a bool can be compared on re-entering hop.
constexpr const char* kAnyStates = R"({
  "parameters": [{"name": "go", "type": "trigger"}, {"name": "on", "type": "bool", "default": true},
                 {"name": "spin", "type": "bool"}],
  "states": [
    {"name": "idle"},
    {"name": "hop", "duration": 1, "position": {"from": [0, 0], "to": [0, 2]}},
    {"name": "spinning", "duration": 0.5, "loop": true, "alpha": {"from": 0, "to": 1}}
  ],
  "transitions": [
    {"from": "any", "to": "hop", "trigger": "go"},
    {"from": "any", "to": "hop", "bool": "on"},
    {"from": "idle", "to": "spinning", "bool": "spin"},
    {"from": "hop", "to": "spinning", "bool": "spin", "finished": true}
  ]
})";

// If a bool could re-enter the current state, it would fire in each step while it holds and pin
// hop at time 0. A trigger is used up once, so it may restart the state.
TEST(AnimatorMachine, AnyTransitionsReenterOnlyByTrigger) {
    AnimatorMachine m(MachineTestData(kAnyStates));
    EXPECT_EQ(m.CurrentState(), "idle");
    EXPECT_TRUE(m.GetBool("on")) << "bool default";
    m.Step(0.0f);
    EXPECT_EQ(m.CurrentState(), "hop");
    m.Step(0.5f);
    EXPECT_NEAR(m.Values().position.y, 1.0f, kMachineEps);
    EXPECT_NEAR(m.stateTime(), 0.5f, kMachineEps) << "the bool holding does not restart hop";
    m.SetTrigger("go");
    // Hop stood at 0.5 s. The restart leaves its time at 0, not 0.25: a step's time is not carried
    // into the state it enters.
    m.Step(0.25f);
    EXPECT_NEAR(m.stateTime(), 0.0f, kMachineEps) << "the trigger restarts hop";
}

TEST(AnimatorMachine, FinishedConditionWaitsForTheEndAndLoopsNeverFinish) {
    AnimatorMachine m(MachineTestData(kAnyStates));
    m.Step(0.0f);
    ASSERT_EQ(m.CurrentState(), "hop");
    // While "on" holds, "any" would take spinning straight back to hop.
    m.SetBool("on", false);
    m.SetBool("spin", true);
    m.Step(0.9f);
    EXPECT_EQ(m.CurrentState(), "hop");
    EXPECT_FALSE(m.finished());
    // 0.9 + 0.2 = 1.1 s passes hop's duration of 1 s. The surplus 0.1 s is dropped on entering
    // spinning.
    m.Step(0.2f);
    EXPECT_EQ(m.CurrentState(), "spinning");
    // 0.625 s in a 0.5 s loop is one full round plus 0.125 s, and 0.125 / 0.5 gives alpha 0.25.
    // With hop's surplus carried over it would be 0.45.
    m.Step(0.625f);
    EXPECT_FALSE(m.finished());
    EXPECT_NEAR(m.Values().alpha, 0.25f, kMachineEps) << "the loop wrapped";
}

// Neither state has a duration, so both are finished as soon as they are entered and would hand
// over to each other for ever. Step has to give up at some point and return; which state it stops
// in is left open.
TEST(AnimatorMachine, ZeroLengthCycleStopsWithinAStep) {
    AnimatorMachine m(MachineTestData(R"({"states": [{"name": "a"}, {"name": "b"}],
      "transitions": [{"from": "a", "to": "b", "finished": true},
                      {"from": "b", "to": "a", "finished": true}]})"));
    m.Step(0.1f);
    EXPECT_TRUE(m.CurrentState() == "a" || m.CurrentState() == "b");
}

// Pulse and Shake start and end at 0, so a tween using them comes back to where it began. InBack
// dips below 0 and OutBack rises above 1 on the way, so a result within 0..1 cannot be assumed.
TEST(AnimatorEasing, EndsAndMidpoints) {
    struct Case {
        Easing easing;
        float atStart;
        float atMiddle;
        float atEnd;
    };
    const Case cases[] = {
        {Easing::Linear, 0.0f, 0.5f, 1.0f},      {Easing::InQuad, 0.0f, 0.25f, 1.0f},
        {Easing::OutQuad, 0.0f, 0.75f, 1.0f},    {Easing::InOutQuad, 0.0f, 0.5f, 1.0f},
        {Easing::InCubic, 0.0f, 0.125f, 1.0f},   {Easing::OutCubic, 0.0f, 0.875f, 1.0f},
        {Easing::InOutCubic, 0.0f, 0.5f, 1.0f},  {Easing::InSine, 0.0f, 0.29289f, 1.0f},
        {Easing::OutSine, 0.0f, 0.70711f, 1.0f}, {Easing::InOutSine, 0.0f, 0.5f, 1.0f},
        {Easing::InBack, 0.0f, -0.08770f, 1.0f}, {Easing::OutBack, 0.0f, 1.08770f, 1.0f},
        {Easing::Pulse, 0.0f, 1.0f, 0.0f},       {Easing::Shake, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::Ease(c.easing, 0.0f, 3.0f), c.atStart, kMachineEps)
            << static_cast<int>(c.easing);
        EXPECT_NEAR(engine::Ease(c.easing, 0.5f, 3.0f), c.atMiddle, kMachineEps)
            << static_cast<int>(c.easing);
        EXPECT_NEAR(engine::Ease(c.easing, 1.0f, 3.0f), c.atEnd, kMachineEps)
            << static_cast<int>(c.easing);
        EXPECT_NEAR(engine::Ease(c.easing, 2.0f, 3.0f), c.atEnd, kMachineEps) << "clamped";
    }
    // Shake swings both ways and dies away.
    EXPECT_NEAR(engine::Ease(Easing::Shake, 1.0f / 16.0f, 4.0f), 15.0f / 16.0f, kMachineEps);
    // With 4 swings, 1/16 is a quarter of the first one: full height 1 times the remaining 15/16.
    // 3/16 is three quarters of it: -1 times 13/16, about -0.81.
    EXPECT_LT(engine::Ease(Easing::Shake, 3.0f / 16.0f, 4.0f), -0.5f);
    EXPECT_EQ(engine::EasingByName("outBack"), Easing::OutBack);
    EXPECT_EQ(engine::EasingByName("bounce"), std::nullopt);
}

struct BadAnimator {
    const char* name;
    const char* text;
    const char* expected;
};

// Lines and columns count from 1 and point at the offending value, not at its name: after one
// space and "easing": the value "bounce" opens in column 12. Indexes in the member path, such as
// states[0], count from 0.
TEST(AnimatorLoader, BadAnimatorsNameTheFileAndPosition) {
    const BadAnimator cases[] = {
        {"malformed JSON", "{\"states\": [\n {\"name\": \"a\"]}",
         "animators/t.json:2:14: malformed JSON"},
        {"no states", "{\"states\": []}", "animators/t.json:1:12: states: an animator needs"},
        {"unknown easing", "{\"states\": [{\"name\": \"a\",\n \"easing\": \"bounce\"}]}",
         "animators/t.json:2:12: states[0].easing: unknown easing \"bounce\""},
        {"second state of a name", "{\"states\": [{\"name\": \"a\"},\n {\"name\": \"a\"}]}",
         "animators/t.json:2:11: states[1].name: a second state \"a\""},
        {"state called any", "{\"states\": [{\"name\": \"any\"}]}", "states[0].name: \"any\""},
        {"misspelt member", "{\"states\": [{\"name\": \"a\",\n \"alhpa\": 1}]}",
         "animators/t.json:2:11: states[0].alhpa: unknown member \"alhpa\""},
        {"bad tween", "{\"states\": [{\"name\": \"a\",\n \"position\": {\"from\": [0, 0]}}]}",
         "animators/t.json:2:14: states[0].position: missing \"to\""},
        {"looping state without a duration", "{\"states\": [{\"name\": \"a\",\n \"loop\": true}]}",
         "animators/t.json:2:10: states[0].loop: a looping state needs a duration"},
        {"unknown initial state", "{\"states\": [{\"name\": \"a\"}],\n \"initial\": \"b\"}",
         "animators/t.json:2:13: initial: unknown state \"b\""},
        {"transition to an unknown state",
         "{\"parameters\": [{\"name\": \"go\", \"type\": \"trigger\"}],\n \"states\": [{\"name\": "
         "\"a\"}],\n \"transitions\": [{\"from\": \"a\",\n \"to\": \"b\", \"trigger\": \"go\"}]}",
         "animators/t.json:4:8: transitions[0].to: unknown state \"b\""},
        {"unknown trigger",
         "{\"states\": [{\"name\": \"a\"}],\n \"transitions\": [{\"from\": \"any\", \"to\": "
         "\"a\",\n "
         "\"trigger\": \"go\"}]}",
         "animators/t.json:3:13: transitions[0].trigger: unknown parameter \"go\""},
        {"bool used as a trigger",
         "{\"parameters\": [{\"name\": \"show\", \"type\": \"bool\"}],\n \"states\": [{\"name\": "
         "\"a\"}],\n \"transitions\": [{\"from\": \"any\", \"to\": \"a\",\n \"trigger\": "
         "\"show\"}]}",
         "animators/t.json:4:13: transitions[0].trigger: \"show\" is not a trigger"},
        {"transition without a condition",
         "{\"states\": [{\"name\": \"a\"}],\n \"transitions\": [{\"from\": \"a\", \"to\": \"a\"}]}",
         "animators/t.json:2:18: transitions[0]: a transition needs"},
        {"unknown parameter type", "{\"parameters\": [{\"name\": \"x\",\n \"type\": \"int\"}]}",
         "animators/t.json:2:10: parameters[0].type: a parameter type is"},
    };
    for (const BadAnimator& c : cases) {
        // If nothing is thrown this stays empty and the search below fails the case, so a bad
        // document that loads is caught too.
        std::string error;
        try {
            MachineTestData(c.text);
        } catch (const engine::ContentError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << c.name << "\n  got:      " << error << "\n  expected: " << c.expected;
    }
}

}  // namespace
