/*
 * Drives ParticleSystem through its life: activation, bursts, steady emission, motion, stopping
 * and reactivation, and checks particle counts and particle state. Tests take an inactive emitter
 * from Emitter, set its fields, activate it and then advance the world, since activation is what
 * starts play and fires the first burst. Determinism is checked apart from the fixture, with a new
 * world for each flight so that the seed is the one thing that differs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "render_fixture.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;

class RenderParticles : public render_test::RenderFixture {
  protected:
    // An emitter with no start burst, made inactive so that fields can be set before it plays.
    ParticleSystem& Emitter(GameObject* parent = nullptr) {
        GameObject& o = world().CreateObject("Emitter", parent ? &parent->transform() : nullptr);
        o.SetActive(false);
        auto* system = o.AddComponent<ParticleSystem>();
        // A lifetime longer than the tests run and a rate of zero mean that the count changes only
        // through what a test sets itself.
        system->lifetime = 100.0f;
        system->rateOverTime = 0.0f;
        return *system;
    }
    void StepSeconds(double s) { tw.StepSeconds(s); }
};

TEST_F(RenderParticles, PlayOnActivationStartsWithTheBurst) {
    ParticleSystem& p = Emitter();
    p.burstCount = 12;
    EXPECT_EQ(p.particleCount(), 0);
    p.gameObject().SetActive(true);
    EXPECT_TRUE(p.isPlaying());
    // No step has run since activation, so the burst comes from activation itself.
    EXPECT_EQ(p.particleCount(), 12);
}

TEST_F(RenderParticles, NoPlayOnAwakeWaitsForPlay) {
    ParticleSystem& p = Emitter();
    p.playOnAwake = false;
    p.burstCount = 5;
    p.gameObject().SetActive(true);
    tw.Step(10);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 0);
    p.Play();
    EXPECT_EQ(p.particleCount(), 5);
}

TEST_F(RenderParticles, RateEmitsPerSecondOfGameTime) {
    ParticleSystem& p = Emitter();
    // A duration longer than the test keeps it within the first cycle.
    p.duration = 10.0f;
    p.rateOverTime = 30.0f;
    p.gameObject().SetActive(true);
    StepSeconds(1.0);
    // 30 a second for one second; the margin of one allows for a particle due right at the end.
    EXPECT_NEAR(p.particleCount(), 30, 1);
    // With game time stopped, 60 more steps must add nothing, which shows that emission follows
    // scaled time and not the number of steps.
    world().time().SetTimeScale(0.0f);
    tw.Step(60);
    EXPECT_NEAR(p.particleCount(), 30, 1);
}

TEST_F(RenderParticles, LoopingBurstsEveryCycle) {
    ParticleSystem& p = Emitter();
    p.duration = 0.5f;
    p.burstCount = 4;
    p.gameObject().SetActive(true);
    StepSeconds(1.1);  // cycles start at 0, 0.5 and 1.0
    // Three cycle starts of 4 particles each. None has died, as the lifetime is 100 seconds.
    EXPECT_EQ(p.particleCount(), 12);
}

TEST_F(RenderParticles, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& p = Emitter();
    p.lifetime = 0.5f;
    // Emission ends at 0.1 seconds, but the burst lives until 0.5. At 0.3 the particles are still
    // there and the system counts as playing; at 0.6 both have ended.
    p.looping = false;
    p.duration = 0.1f;
    p.burstCount = 8;
    p.gameObject().SetActive(true);
    StepSeconds(0.3);
    EXPECT_EQ(p.particleCount(), 8);
    EXPECT_TRUE(p.isPlaying());  // stopped emitting, particles still in flight
    StepSeconds(0.3);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(RenderParticles, StopEndsEmissionAndLetsParticlesLiveOut) {
    ParticleSystem& p = Emitter();
    p.rateOverTime = 60.0f;
    p.lifetime = 0.5f;
    p.gameObject().SetActive(true);
    StepSeconds(0.25);
    const int flying = p.particleCount();
    ASSERT_GT(flying, 0);
    p.Stop();
    // An explicit Stop ends isPlaying at once, even with particles in flight, unlike a system that
    // runs out by itself.
    EXPECT_FALSE(p.isPlaying());
    tw.Step(1);
    EXPECT_LE(p.particleCount(), flying);
    // Longer than the 0.5 second lifetime, so the particles emitted just before Stop are gone too.
    StepSeconds(0.6);
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(RenderParticles, PlayAndStopReachTheSystemsBelow) {
    ParticleSystem& parent = Emitter();
    // Neither system plays on activation, so the parent's Play is what starts the child. Both
    // objects are active before that call.
    parent.playOnAwake = false;
    ParticleSystem& child = Emitter(&parent.gameObject());
    child.playOnAwake = false;
    child.burstCount = 3;
    child.gameObject().SetActive(true);
    parent.gameObject().SetActive(true);
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    EXPECT_EQ(child.particleCount(), 3);
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
}

TEST_F(RenderParticles, MotionFollowsSpeedDirectionAndGravity) {
    ParticleSystem& p = Emitter();
    // Equal minimum and maximum speeds and zero spread take the chance out of the start, so the
    // motion can be worked out by hand.
    p.startSpeedMin = p.startSpeedMax = 2.0f;
    p.direction = 0.0f;
    p.spread = 0.0f;
    p.gravity = {0.0f, -10.0f};
    p.burstCount = 1;
    p.gameObject().SetActive(true);
    p.Simulate(0.5f);
    ASSERT_EQ(p.particleCount(), 1);
    const ParticleSystem::Particle& q = p.particles()[0];
    // 2 units a second for 0.5 seconds gives x = 1, and gravity gives a vertical speed of -10 ×
    // 0.5 = -5. For y only the sign is checked, because the exact fall depends on how the time is
    // divided into steps.
    EXPECT_NEAR(q.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(q.velocity.y, -5.0f, 1e-4f);
    EXPECT_LT(q.position.y, 0.0f);
}

TEST_F(RenderParticles, SpreadAndRadiusBoundTheStart) {
    ParticleSystem& p = Emitter();
    p.startSpeedMin = 1.0f;
    p.startSpeedMax = 3.0f;
    p.direction = 90.0f;
    // The spread is the whole angle of the cone: 60 allows 30 to each side of the direction, and
    // 90 points straight up. The cosine of 30° is about 0.866, the least upward share of the
    // speed.
    p.spread = 60.0f;
    p.radius = 0.5f;
    p.burstCount = 200;
    p.gameObject().SetActive(true);
    // No time passes after activation, so these are still the start positions and speeds.
    for (const auto& q : p.particles()) {
        const float speed = q.velocity.Length();
        EXPECT_GE(speed, 1.0f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
        // Within 30° of straight up.
        EXPECT_GE(q.velocity.y, speed * 0.866f - 1e-4f);
        EXPECT_LE(q.position.Length(), 0.5f + 1e-4f);
    }
}

TEST_F(RenderParticles, MaxParticlesCapsTheCount) {
    ParticleSystem& p = Emitter();
    p.maxParticles = 10;
    p.burstCount = 50;
    p.gameObject().SetActive(true);
    EXPECT_EQ(p.particleCount(), 10);
}

TEST_F(RenderParticles, ReactivationStartsOver) {
    ParticleSystem& p = Emitter();
    p.rateOverTime = 60.0f;
    p.gameObject().SetActive(true);
    StepSeconds(0.5);
    p.gameObject().SetActive(false);
    // Half a second at 60 a second had emitted about 30 particles. Switching off and on drops them
    // and starts again from an empty system.
    p.gameObject().SetActive(true);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_TRUE(p.isPlaying());
}

std::vector<engine::Vec2> ParticleFlightAfterOneSecond(uint64_t seed) {
    testing_support::TestWorld tw;
    // Seeded before the emitter is activated, so that the random draws for the particles come
    // after the seed.
    tw.world().random().Seed(seed);
    GameObject& o = tw.world().CreateObject("Emitter");
    o.SetActive(false);
    auto* p = o.AddComponent<ParticleSystem>();
    p->startSpeedMin = 0.5f;
    p->startSpeedMax = 2.0f;
    p->radius = 1.0f;
    p->lifetime = 5.0f;
    p->rateOverTime = 20.0f;
    o.SetActive(true);
    tw.StepSeconds(1.0);
    std::vector<engine::Vec2> positions;
    for (const auto& q : p->particles()) {
        positions.push_back(q.position);
    }
    return positions;
}

TEST(RenderParticlesDeterminism, SameSeedSameFlight) {
    const auto a = ParticleFlightAfterOneSecond(42);
    const auto b = ParticleFlightAfterOneSecond(42);
    const auto c = ParticleFlightAfterOneSecond(43);
    // Two empty flights would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // A different seed must change the flight; otherwise the equality above could come from a seed
    // that is ignored.
    EXPECT_NE(a, c);
}

}  // namespace
