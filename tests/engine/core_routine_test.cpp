/*
 * Checks when routines, which are coroutines owned by a component, start, wait, resume and end,
 * and then the engine's random numbers and clock. Test components note the world's frame number at
 * each step of a routine, so a test can compare the exact frames; frame 0 means before the first
 * step. Guard objects inside the routines count the coroutine frames that exist, which shows
 * whether stopping or finishing one releases it. Some cases build a world of their own, so that
 * their frame count starts at 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/TestWorld.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;
using engine::Wait;
using engine::WaitRealtime;

// Records the frame at which each step of its routines ran.
class Runner : public Component {
  public:
    std::vector<int64_t> marks;
    int* alive = nullptr;  // counts routine frames that exist, to catch leaks and double frees

    // Lives as a local inside a coroutine, so its destructor runs when the body ends or when a
    // suspended frame is destroyed. A null counter turns the counting off.
    struct Alive {
        int* counter;
        explicit Alive(int* c) : counter(c) {
            if (counter)
                ++*counter;
        }
        ~Alive() {
            if (counter)
                --*counter;
        }
    };

    Routine WaitThenMark(double seconds, bool realtime) {
        Alive guard(alive);
        Mark();
        if (realtime) {
            co_await WaitRealtime(seconds);
        } else {
            co_await Wait(seconds);
        }
        Mark();
    }
    // Has no end of its own: the guard's count drops only when the suspended frame is destroyed
    // from outside.
    Routine Forever() {
        Alive guard(alive);
        while (true) {
            Mark();
            co_await NextFrame();
        }
    }
    Routine Inner() {
        co_await Wait(0.5);
        Mark();
    }
    // Marks before and after each awaited routine, so the frame where the inner one ends and the
    // frame where this one goes on can be compared.
    Routine Outer() {
        Mark();
        co_await Inner();
        Mark();
        co_await Inner();
        Mark();
    }
    void Mark() { marks.push_back(world().frame()); }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override { t.types.Component<Runner>("Runner"); }
    Runner& MakeRunner() { return *t.world().CreateObject("runner").AddComponent<Runner>(); }
    testing_support::TestWorld t;
};

TEST_F(RoutineTest, BodyRunsAtOnceAndWaitZeroResumesNextFrame) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.WaitThenMark(0.0, false));
    ASSERT_EQ(r.marks.size(), 1u) << "the body runs up to its first wait when started";
    EXPECT_EQ(r.marks[0], 0);
    // A wait of zero still gives up the rest of the current frame; the second mark comes in frame
    // 1.
    t.Step();
    ASSERT_EQ(r.marks.size(), 2u);
    EXPECT_EQ(r.marks[1], 1);
}

TEST_F(RoutineTest, WaitsResumeOnTheFrameTheirTimeIsReached) {
    struct Case {
        double seconds;
        int64_t frame;  // at 60 frames a second
    };
    // The frame is seconds * 60: 0.5 gives 30 and 14.5 gives 870. The long wait would show a
    // rounding error that adds up over the frames.
    for (Case c : {Case{1.0 / 60.0, 1}, Case{0.5, 30}, Case{2.0, 120}, Case{14.5, 870}}) {
        testing_support::TestWorld local;
        local.types.Component<Runner>("Runner");
        Runner& r = *local.world().CreateObject("r").AddComponent<Runner>();
        r.StartRoutine(r.WaitThenMark(c.seconds, false));
        // The frame limit ends the loop if a wait never resumes, so the test fails and does not
        // hang.
        while (r.marks.size() < 2 && local.world().frame() < 2000) {
            local.Step();
        }
        ASSERT_EQ(r.marks.size(), 2u);
        EXPECT_EQ(r.marks[1], c.frame) << "wait of " << c.seconds << " s";
    }
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroRealtimeWaitsDoNot) {
    Runner& scaled = MakeRunner();
    Runner& real = *t.world().CreateObject("real").AddComponent<Runner>();
    scaled.StartRoutine(scaled.WaitThenMark(0.5, false));
    real.StartRoutine(real.WaitThenMark(0.5, true));
    // Both routines are already waiting when time stops. The 60 frames are one real second, enough
    // for the realtime wait of 0.5 s, while the scaled one still needs its full 30 frames
    // afterwards.
    t.world().time().SetTimeScale(0.0f);
    t.Step(60);
    EXPECT_EQ(scaled.marks.size(), 1u);
    EXPECT_EQ(real.marks.size(), 2u);
    t.world().time().SetTimeScale(1.0f);
    t.Step(30);
    EXPECT_EQ(scaled.marks.size(), 2u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    enum class End { Destroy, Deactivate, Handle, StopAll };
    for (End end : {End::Destroy, End::Deactivate, End::Handle, End::StopAll}) {
        testing_support::TestWorld local;
        local.types.Component<Runner>("Runner");
        int alive = 0;
        GameObject& obj = local.world().CreateObject("r");
        Runner& r = *obj.AddComponent<Runner>();
        r.alive = &alive;
        RoutineHandle handle = r.StartRoutine(r.Forever());
        local.Step(3);
        // One mark when started and one for each of the three steps.
        ASSERT_EQ(r.marks.size(), 4u);
        EXPECT_TRUE(handle.running());
        switch (end) {
            case End::Destroy:
                local.world().Destroy(obj);
                break;
            case End::Deactivate:
                obj.SetActive(false);
                break;
            case End::Handle:
                r.StopRoutine(handle);
                break;
            case End::StopAll:
                r.StopAllRoutines();
                break;
        }
        const size_t before = r.marks.size();
        local.Step();
        // After the step the destroyed object and its component are gone, so that case must not
        // touch them; only the counter and the handle are checked for it.
        if (end != End::Destroy) {
            EXPECT_EQ(r.marks.size(), before) << static_cast<int>(end);
            // Matters for the deactivated case: showing the object again must not bring the
            // routine back.
            obj.SetActive(true);
            local.Step(3);
            EXPECT_EQ(r.marks.size(), before) << "a stopped routine never comes back";
        }
        EXPECT_EQ(alive, 0) << "the routine's frame was destroyed";
        EXPECT_FALSE(handle.running());
    }
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.Outer());
    t.StepSeconds(2.0);
    // The first inner routine ends in frame 30 and the outer one goes on in that same frame, hence
    // two marks of 30. The second wait begins there and ends at 60, again with two marks.
    EXPECT_EQ(r.marks, (std::vector<int64_t>{0, 30, 30, 60, 60}));
}

// Awaited routines that end at once, after a wait, or two levels deep: each step of the awaiting
// routine goes on in the frame its awaited routine ended in, and every frame is let go.
TEST_F(RoutineTest, AwaitedRoutinesHandTheAwaitingOneOnWhereverTheyEnd) {
    struct Nester : Component {
        std::vector<int64_t> marks;
        int alive = 0;
        struct Alive {
            int& counter;
            explicit Alive(int& c) : counter(c) { ++counter; }
            ~Alive() { --counter; }
        };
        void Mark() { marks.push_back(world().frame()); }
        Routine AtOnce() {
            Alive guard(alive);
            Mark();
            co_return;
        }
        Routine AfterWait(double seconds) {
            Alive guard(alive);
            co_await Wait(seconds);
            Mark();
        }
        Routine TwoDeep() {
            Alive guard(alive);
            co_await AtOnce();
            co_await AfterWait(0.5);
            co_await AtOnce();
        }
        Routine Outer(int kind) {
            Alive guard(alive);
            Mark();
            if (kind == 0) {
                co_await AtOnce();
            } else if (kind == 1) {
                co_await AfterWait(0.5);
            } else {
                co_await TwoDeep();
            }
            Mark();
            co_await NextFrame();
            Mark();
        }
    };
    struct Case {
        int kind;
        std::vector<int64_t> marks;
    };
    // Kind 2 in order: the outer mark and the first AtOnce in frame 0, AfterWait, the second
    // AtOnce and the outer mark in frame 30, then NextFrame gives 31.
    for (const Case& c :
         {Case{0, {0, 0, 0, 1}}, Case{1, {0, 30, 30, 31}}, Case{2, {0, 0, 30, 30, 30, 31}}}) {
        testing_support::TestWorld local;
        local.types.Component<Nester>("Nester");
        auto* n = local.world().CreateObject("n").AddComponent<Nester>();
        RoutineHandle handle = n->StartRoutine(n->Outer(c.kind));
        local.StepSeconds(1.0);
        EXPECT_EQ(n->marks, c.marks) << "kind " << c.kind;
        EXPECT_FALSE(handle.running());
        EXPECT_EQ(n->alive, 0) << "kind " << c.kind;
    }
}

// Awaiting many routines that end without waiting does not pile up on the stack.
TEST_F(RoutineTest, ALongRunOfRoutinesThatEndAtOnceKeepsTheStackFlat) {
    struct Counter : Component {
        int count = 0;
        Routine One() {
            ++count;
            co_return;
        }
        Routine Many() {
            // If each finished routine resumed this one by a nested call, the stack would grow
            // with every pass and run out long before the end.
            for (int i = 0; i < 500000; ++i) {
                co_await One();
            }
        }
    };
    t.types.Component<Counter>("Counter");
    auto* c = t.world().CreateObject("c").AddComponent<Counter>();
    c->StartRoutine(c->Many());
    // No step is needed: nothing in the loop waits, so the whole run happens inside StartRoutine.
    EXPECT_EQ(c->count, 500000);
}

// Stopping a routine while a routine it awaits waits lets go of both frames.
TEST_F(RoutineTest, StoppingWhileAnAwaitedRoutineWaitsEndsBoth) {
    Runner& r = MakeRunner();
    int alive = 0;
    r.alive = &alive;
    struct Holder {
        static Routine Wrap(Runner& runner) {
            Runner::Alive guard(runner.alive);
            co_await runner.Forever();
        }
    };
    RoutineHandle handle = r.StartRoutine(Holder::Wrap(r));
    t.Step(3);
    // One count for the wrapper's frame and one for the Forever it awaits.
    EXPECT_EQ(alive, 2);
    r.StopRoutine(handle);
    // Checked without a step, so both frames must be released by the stop itself.
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(handle.running());
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
    struct SelfDestroyer : Component {
        int after = 0;
        Routine Run() {
            co_await Wait(0.1);
            world().Destroy(gameObject());
            // The coroutine frame must outlive this call, because the next line still reaches the
            // component through it.
            gameObject().SetActive(false);  // stops this very routine while it runs
            after = 1;
            co_await NextFrame();
            after = 2;
        }
    };
    t.types.Component<SelfDestroyer>("SelfDestroyer");
    GameObject& obj = t.world().CreateObject("s");
    auto* s = obj.AddComponent<SelfDestroyer>();
    // Watches the component through a handle, since the plain pointer is no longer valid once the
    // object is destroyed.
    Ref<SelfDestroyer> ref(s);
    s->StartRoutine(s->Run());
    // The wait of 0.1 s ends after 6 frames, so 10 steps cover it and the end of the frame that
    // destroys the object.
    t.Step(10);
    EXPECT_FALSE(ref);
}

TEST(RandomTest, RangesExcludeTheIntegerUpperBoundAndStayInsideForFloats) {
    engine::Random random(7);
    // Indexed by the value drawn; the asserts before the increment keep the index between 2 and 9.
    std::vector<int> seen(12, 0);
    for (int i = 0; i < 20000; ++i) {
        const int v = random.Range(2, 10);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 10);
        ++seen[v];
        const float f = random.Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
    // All eight values must turn up, the lowest and the highest included.
    for (int v = 2; v < 10; ++v) {
        EXPECT_GT(seen[v], 0) << v;
    }
    // An empty integer range returns its lower bound.
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    engine::Random a(42);
    engine::Random b(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    }
}

TEST(TimeTest, ScaleClampAndFixedStep) {
    engine::Time time;
    time.BeginFrame(5.0);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 1.0f / 3.0f) << "a stall is clamped";
    time.SetTimeScale(0.5f);
    time.BeginFrame(0.1);
    // Scale 0.5 halves the scaled step, 0.1 to 0.05, and leaves the unscaled one alone.
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.1f);
    time.SetFixedStep(1.0 / 60.0);
    // With a fixed step set, the time passed in is ignored, so 3.0 still gives 1/60.
    time.BeginFrame(3.0);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(time.frameCount(), 3);
}

}  // namespace
