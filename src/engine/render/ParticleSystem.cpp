/*
 * Emits particles, moves them and drops them when their life is over. Update feeds the frame's
 * time to Simulate, which ages and moves what is in flight, then lets EmitOverTime walk through
 * the cycles and call Emit. emitting_ says whether cycles still run, while playing_ lasts until
 * the last particle is gone or StopSelf clears it. Expired particles are erased in place, so the
 * rest stay in order of emission.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// A cycle never lasts less than this, so that a zero duration cannot stall a frame.
constexpr float kShortestParticleCycle = 0.01f;
constexpr float kParticleRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
}  // namespace

void ParticleSystem::Play() {
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        system->PlaySelf();
    }
}

void ParticleSystem::Stop() {
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        system->StopSelf();
    }
}

void ParticleSystem::PlaySelf() {
    // A system still emitting keeps its place in the cycle; one whose cycles have ended with
    // particles still in flight starts afresh, and those particles stay.
    if (emitting_) {
        return;
    }
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::StopSelf() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

bool ParticleSystem::isPlaying() const {
    return playing_ && (emitting_ || !particles_.empty());
}

void ParticleSystem::Emit(int count) {
    if (particles_.capacity() == 0 && count > 0) {
        // Room for as many as a cycle keeps in flight, made once rather than as they come.
        const float cycle = std::max(duration, kShortestParticleCycle);
        const float cycles = std::ceil(std::max(lifetime, 0.0f) / cycle);
        // With duration 1, lifetime 2.5, burstCount 10 and rateOverTime 10, ceil gives 3 bursts in
        // flight: 30 + 25 + 1 = 56 particles, or maxParticles if that is less.
        const float usual = static_cast<float>(std::max(burstCount, 0)) * std::max(cycles, 1.0f) +
                            std::max(rateOverTime, 0.0f) * std::max(lifetime, 0.0f) + 1.0f;
        const float most = static_cast<float>(std::max(maxParticles, 0));
        particles_.reserve(static_cast<size_t>(std::max(std::min(usual, most), 1.0f)));
    }
    Random& random = world().random();
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        Particle p;
        p.lifetime = lifetime;
        const float angle =
            (direction + random.Range(-spread * 0.5f, spread * 0.5f)) * kParticleRadiansPerDegree;
        const float speed = random.Range(startSpeedMin, startSpeedMax);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        if (radius > 0.0f) {
            // Uniform over the disc.
            const float r = radius * std::sqrt(random.Value());
            const float a = random.Range(0.0f, 360.0f) * kParticleRadiansPerDegree;
            p.position = {std::cos(a) * r, std::sin(a) * r};
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // After the move, so what is emitted now starts with age 0 at its start position.
    EmitOverTime(dt);
    if (!emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::EmitOverTime(float dt) {
    const float cycle = std::max(duration, kShortestParticleCycle);
    float remaining = dt;
    auto emitFor = [this](float seconds) {
        // The fraction waits in emitCarry_: 10 a second at 0.016 s adds 0.16 a frame, so the
        // seventh frame reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += rateOverTime * seconds;
        const int count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        Emit(count);
    };
    // One long step may cross several cycle ends. With cycle 1, cycleTime_ 0.9 and dt 0.3, 0.1 s
    // is emitted, then the next burst if looping, then the remaining 0.2 s.
    while (emitting_) {
        const float toEnd = cycle - cycleTime_;
        if (remaining < toEnd) {
            emitFor(remaining);
            cycleTime_ += remaining;
            return;
        }
        emitFor(toEnd);
        remaining -= toEnd;
        if (looping) {
            cycleTime_ = 0.0f;
            Emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Clear();
        PlaySelf();
    }
}

void ParticleSystem::Update() {
    Simulate(world().time().deltaTime());
}

}  // namespace engine
