#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace engine {

// A small emitter. Particles live in the emitter's local space (they move with their object),
// start at its origin (or within radius of it), fly off at a random speed in a direction within
// spread degrees around direction, fall with gravity and go from start to end size and colour
// over their life. A cycle lasts duration seconds: burstCount particles at its start and
// rateOverTime per second through it; looping systems start the next cycle at once. Advances
// with the world's scaled time; random draws come from the world's generator.
class ParticleSystem final : public Component {
  public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float lifeFraction() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
    };

    float duration = 1.0f;  // seconds per cycle
    bool looping = true;
    bool playOnAwake = true;  // plays on each activation
    float lifetime = 1.0f;    // seconds
    float startSpeedMin = 1.0f;
    float startSpeedMax = 1.0f;
    float direction = 90.0f;  // degrees, counter-clockwise from +x (90 is up)
    float spread = 360.0f;    // degrees, the full width of the cone
    float radius = 0.0f;      // particles start anywhere within this distance of the origin
    Vec2 gravity{0.0f, 0.0f};
    float startSize = 0.2f;  // world units
    float endSize = 0.2f;
    Color startColor;
    Color endColor;
    float rateOverTime = 10.0f;  // particles per second
    int32_t burstCount = 0;      // particles at the start of each cycle
    int32_t maxParticles = 500;
    PictureRef picture;  // a soft round dot without one
    int32_t sortingOrder = 0;

    // Starts a cycle (with the start burst) unless playing already; so do the systems below.
    void Play();
    // Ends emission; the particles in flight live out their life. So do the systems below.
    void Stop();
    // Removes the particles in flight.
    void Clear();
    // Emits count particles at once.
    void Emit(int count);
    // Emitting, or stopped by the end of a cycle with particles still in flight.
    bool isPlaying() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by dt seconds: ages and moves the particles in flight, then emits.
    void Simulate(float dt);

    void OnEnable() override;
    void Update() override;

  private:
    void PlaySelf();
    void StopSelf();
    void EmitOverTime(float dt);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
};

}  // namespace engine
