// The collision layer against a Box2D world doing the same work: 1,000 moving trigger colliders
// (sensor fixtures on dynamic bodies in the Box2D world, the only kind it reports contacts for)
// and 100 segment casts a frame. PhysicsSpeedupOverBox2DWorld reports the ratio as "speedup".

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <random>
#include <vector>

#include "engine/physics/detail/CollisionWorld.h"

namespace {

constexpr int kPhysicsBenchColliders = 1000;
constexpr int kPhysicsBenchCasts = 100;
constexpr float kPhysicsBenchFieldWidth = 40.0f;
constexpr float kPhysicsBenchFieldHeight = 10.0f;
// One step for both worlds, so a body covers the same distance a frame whether its pose is set by
// hand or its velocity is integrated.
constexpr float kPhysicsBenchDt = 1.0f / 60.0f;

// Start state of one body, read by both worlds; size counts only when circle is false, radius only
// when it is true.
struct PhysicsBenchBody {
    bool circle = false;
    engine::Vec2 size;  // boxes
    float radius = 0.0f;
    engine::Vec2 position;
    float speed = 0.0f;  // along x; monsters walk left, shots fly right
};

struct PhysicsBenchSegment {
    engine::Vec2 a;
    engine::Vec2 b;
};

// The fixed seed gives both worlds the same bodies. Each body takes eight draws from unit whatever
// its shape or direction, so adding, dropping or reordering a draw changes the bodies that follow
// and makes earlier timings hard to compare.
std::vector<PhysicsBenchBody> PhysicsBenchBodies() {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<PhysicsBenchBody> bodies(kPhysicsBenchColliders);
    for (PhysicsBenchBody& body : bodies) {
        body.circle = unit(rng) < 0.4f;
        body.size = {0.4f + 0.4f * unit(rng), 0.6f + 0.4f * unit(rng)};
        body.radius = 0.15f + 0.2f * unit(rng);
        body.position = {kPhysicsBenchFieldWidth * unit(rng), kPhysicsBenchFieldHeight * unit(rng)};
        // About seven in ten go left at 0.3 to 1.8 units a second, the rest right at 4 to 8.
        body.speed = unit(rng) < 0.7f ? -(0.3f + 1.5f * unit(rng)) : 4.0f + 4.0f * unit(rng);
    }
    return bodies;
}

// Lane-long casts along random rows, as shooters look ahead for monsters.
std::vector<PhysicsBenchSegment> PhysicsBenchSegments() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Sixteen frames' worth of casts: 1,600 segments taken 100 at a time, so the sequence repeats
    // from the 17th frame.
    std::vector<PhysicsBenchSegment> segments(kPhysicsBenchCasts * 16);
    for (PhysicsBenchSegment& s : segments) {
        const float y = kPhysicsBenchFieldHeight * unit(rng);
        // Starting between 0 and 30 keeps the far end, 10 units on, inside the 40-unit field.
        const float x = (kPhysicsBenchFieldWidth - 10.0f) * unit(rng);
        s = {{x, y}, {x + 10.0f, y}};
    }
    return segments;
}

// Brings x back onto the field by a single field width: -0.02 becomes 39.98 and 40.05 becomes
// 0.05. Once is enough because the fastest body moves about 0.13 units a frame. An x already in
// range, both edges included, comes back unchanged, which the Box2D frame relies on.
float PhysicsBenchWrap(float x) {
    if (x < 0.0f) {
        return x + kPhysicsBenchFieldWidth;
    }
    if (x > kPhysicsBenchFieldWidth) {
        return x - kPhysicsBenchFieldWidth;
    }
    return x;
}

// Our collision layer: the caller moves the proxies, then steps and casts.
class PhysicsBenchOurs {
  public:
    PhysicsBenchOurs() : bodies_(PhysicsBenchBodies()), segments_(PhysicsBenchSegments()) {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            const PhysicsBenchBody& body = bodies_[i];
            engine::ProxyDef def;
            def.shape = body.circle ? engine::CollisionShape::Circle({}, body.radius)
                                    : engine::CollisionShape::Box({}, body.size);
            def.pose.position = body.position;
            def.order = i;
            // Pushed in body order, so ids_[i] is the proxy of bodies_[i]; Frame pairs the two by
            // index.
            ids_.push_back(world_.Add(def));
        }
        // The step that meets all the proxies for the first time runs here, before the benchmark
        // loop, and its contacts are not added to events_.
        world_.Step();
    }

    void Frame() {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            PhysicsBenchBody& body = bodies_[i];
            // bodies_ holds the current positions here, so moving the bodies is part of the
            // frame's cost, as it is inside Box2D's own step.
            body.position.x = PhysicsBenchWrap(body.position.x + body.speed * kPhysicsBenchDt);
            world_.SetPose(ids_[i], {body.position});
        }
        const auto& step = world_.Step();
        events_ += step.begun.size() + step.ended.size();
        for (int i = 0; i < kPhysicsBenchCasts; ++i) {
            // next_ runs on across frames and starts at 0 in both classes, so the n-th frame of
            // either world casts the same 100 segments.
            const PhysicsBenchSegment& s = segments_[next_++ % segments_.size()];
            hits_ += world_.Linecast(s.a, s.b).has_value() ? 1 : 0;
        }
    }

    size_t events() const { return events_; }
    size_t hits() const { return hits_; }

  private:
    std::vector<PhysicsBenchBody> bodies_;
    std::vector<PhysicsBenchSegment> segments_;
    engine::CollisionWorld world_;
    std::vector<engine::ProxyId> ids_;
    size_t next_ = 0;
    size_t events_ = 0;
    size_t hits_ = 0;
};

// Begins and ends go into one total, to match begun plus ended in the other world.
class PhysicsBenchListener : public b2ContactListener {
  public:
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
    size_t events = 0;
};

class PhysicsBenchClosest : public b2RayCastCallback {
  public:
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
        hit = true;
        // Returning the fraction clips the ray at this hit, so Box2D goes on looking only for
        // nearer ones: a closest-hit search, not a stop at the first fixture found.
        return fraction;
    }
    bool hit = false;
};

// A Box2D world: dynamic bodies carrying sensor fixtures, moved by their velocity.
class PhysicsBenchBox2D {
  public:
    PhysicsBenchBox2D()
        : world_(b2Vec2(0.0f, 0.0f)),
          bodies_(PhysicsBenchBodies()),
          segments_(PhysicsBenchSegments()) {
        world_.SetContactListener(&listener_);
        for (const PhysicsBenchBody& body : bodies_) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(body.position.x, body.position.y);
            bd.linearVelocity.Set(body.speed, 0.0f);
            bd.fixedRotation = true;
            // A sleeping body would drop out of the simulation work; this keeps all of them in
            // every step.
            bd.allowSleep = false;
            b2Body* b = world_.CreateBody(&bd);
            b2PolygonShape box;
            // SetAsBox takes half extents: a body 0.6 wide passes 0.3.
            box.SetAsBox(body.size.x * 0.5f, body.size.y * 0.5f);
            b2CircleShape circle;
            circle.m_radius = body.radius;
            b2FixtureDef fd;
            fd.shape = body.circle ? static_cast<const b2Shape*>(&circle) : &box;
            fd.isSensor = true;
            fd.density = 1.0f;
            // CreateFixture clones the shape, so box and circle may go out of scope after it.
            b->CreateFixture(&fd);
            handles_.push_back(b);
        }
        world_.Step(kPhysicsBenchDt, 8, 3);
    }

    void Frame() {
        world_.Step(kPhysicsBenchDt, 8, 3);
        for (b2Body* b : handles_) {
            const b2Vec2 p = b->GetPosition();
            const float x = PhysicsBenchWrap(p.x);
            // Exact comparison is right here, since an x in range is returned untouched; only
            // bodies that crossed an edge pay for SetTransform.
            if (x != p.x) {
                b->SetTransform(b2Vec2(x, p.y), 0.0f);
            }
        }
        for (int i = 0; i < kPhysicsBenchCasts; ++i) {
            const PhysicsBenchSegment& s = segments_[next_++ % segments_.size()];
            PhysicsBenchClosest closest;
            world_.RayCast(&closest, b2Vec2(s.a.x, s.a.y), b2Vec2(s.b.x, s.b.y));
            hits_ += closest.hit ? 1 : 0;
        }
    }

    size_t events() const { return listener_.events; }
    size_t hits() const { return hits_; }

  private:
    b2World world_;
    PhysicsBenchListener listener_;
    std::vector<PhysicsBenchBody> bodies_;
    std::vector<PhysicsBenchSegment> segments_;
    // Owned by world_, which frees them; never deleted here.
    std::vector<b2Body*> handles_;
    size_t next_ = 0;
    size_t hits_ = 0;
};

// Sim needs a default constructor, Frame(), events() and hits(). It is built before the loop, so
// setup is not timed.
template <class Sim>
void PhysicsBenchFrames(benchmark::State& state) {
    Sim sim;
    for (auto _ : state) {
        sim.Frame();
    }
    // kAvgIterations divides the total by the iterations, and one iteration is one frame.
    state.counters["events/frame"] =
        benchmark::Counter(static_cast<double>(sim.events()), benchmark::Counter::kAvgIterations);
    state.counters["hits/frame"] =
        benchmark::Counter(static_cast<double>(sim.hits()), benchmark::Counter::kAvgIterations);
}

void PhysicsCollisionWorldFrame(benchmark::State& state) {
    PhysicsBenchFrames<PhysicsBenchOurs>(state);
}
void PhysicsBox2DWorldFrame(benchmark::State& state) {
    PhysicsBenchFrames<PhysicsBenchBox2D>(state);
}

// Both side by side, a second of frames each per iteration; "speedup" is Box2D world time over
// collision layer time.
void PhysicsSpeedupOverBox2DWorld(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    PhysicsBenchOurs ours;
    PhysicsBenchBox2D box2d;
    Clock::duration oursTime{};
    Clock::duration box2dTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int f = 0; f < 60; ++f) {
            ours.Frame();
        }
        // Ends the first span and starts the second. Alternating the worlds within each iteration
        // lets a slow spell of the machine fall on both.
        const auto t1 = Clock::now();
        for (int f = 0; f < 60; ++f) {
            box2d.Frame();
        }
        const auto t2 = Clock::now();
        oursTime += t1 - t0;
        box2dTime += t2 - t1;
    }
    const double oursSeconds = std::chrono::duration<double>(oursTime).count();
    const double box2dSeconds = std::chrono::duration<double>(box2dTime).count();
    // Above 1 the collision layer is faster: 1.5 s against 0.5 s gives 3. Zero stands for no time
    // measured.
    state.counters["speedup"] = oursSeconds > 0.0 ? box2dSeconds / oursSeconds : 0.0;
    // Each iteration runs 60 frames per world: 1.2 s over 10 iterations is 600 frames, or 2 ms
    // each.
    state.counters["ours_ms/frame"] = 1000.0 * oursSeconds / (60.0 * state.iterations());
    state.counters["box2d_ms/frame"] = 1000.0 * box2dSeconds / (60.0 * state.iterations());
}

}  // namespace

BENCHMARK(PhysicsCollisionWorldFrame);
BENCHMARK(PhysicsBox2DWorldFrame);
// The time shown for an iteration covers 120 frames, 60 of each world; the counters hold the
// separate figures.
BENCHMARK(PhysicsSpeedupOverBox2DWorld)->Unit(benchmark::kMillisecond);
