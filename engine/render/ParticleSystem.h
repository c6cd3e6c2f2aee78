#pragma once
// A small particle effect: particles emitted over time and in bursts from a circle,
// moving at a start speed inside a cone, pulled by gravity, growing or shrinking and
// changing colour over their life. Simulated in world space; deterministic through
// the engine's seeded random numbers. When it stops and the last particle dies the
// stop action runs (an effect spawned from the object pool can return itself).
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ParticleStopAction { None, Disable, Destroy, Recycle };

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

struct ParticleSettings {
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetimeMin = 1, startLifetimeMax = 1;
    float startSpeedMin = 2, startSpeedMax = 2;
    float startSizeMin = 0.2f, startSizeMax = 0.2f;
    Color startColor = Color::White();
    float gravityModifier = 0;  // x 9.81 units/s^2 downwards
    float rateOverTime = 10;    // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    float shapeRadius = 0;   // emit from a circle of this radius
    float shapeAngle = 360;  // spread of directions in degrees, centred on the object's up
    float sizeOverLifetimeStart = 1, sizeOverLifetimeEnd = 1;  // multipliers
    Color colorOverLifetimeStart = Color::White(), colorOverLifetimeEnd = Color::White();
    float startRotationMin = 0, startRotationMax = 0;  // degrees
    ParticleStopAction stopAction = ParticleStopAction::None;
};
inline ParticleSettings DefaultParticleSettings() { return {}; }

class ParticleSystem : public Renderer {
public:
    ParticleSettings main = DefaultParticleSettings();
    std::shared_ptr<Sprite> sprite;  // a soft round dot when null

    void Play();
    // Stops emitting; live particles finish unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    // Playing, or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return int(particles_.size()); }
    float Time() const { return time_; }
    // Advances the simulation (the engine calls this every frame).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void BuildDraw(DrawList& list, const Viewport& view) override;

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1, size = 1, rotation = 0;
    };
    const std::vector<Particle>& Particles() const { return particles_; }

private:
    void RunStopAction();
    std::vector<Particle> particles_;
    float time_ = 0, emitDebt_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    bool stopActionDone_ = true;
};

}  // namespace engine
