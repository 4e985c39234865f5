#pragma once
// ParticleEmitter: a small particle system, enough for the line, burst,
// fireworks and collect effects. Particles live in the emitter node's own
// space (canvas units under a canvas), are simulated in Update with the
// scaled frame time (unscaled with UnscaledTime) and drawn by the renderer as
// tinted sprites (Sprite key, or a soft dot when empty).
//   Bursts: (time, count) from the start of each cycle of Duration seconds.
//   RateOverTime: continuous particles per second while emitting.
//   Looping: cycles repeat; otherwise emission ends after Duration and the
//   system stops once the last particle died.
//   Start values are drawn between Min and Max; direction is Angle +-
//   Spread/2 degrees (0 = right, 90 = up); spawn positions are on a circle
//   of ShapeRadius (0 = the pivot) or in a ShapeBox.
//   Over life: colour from StartColor to EndColor, size times SizeOverLife
//   (multiplier at end, linear), velocity plus Gravity per second.
// Play() restarts the cycle, Stop() ends emission (existing particles live
// on unless clear), Clear() removes all. Random draws come from the engine's
// effects generator, never from the game's.
#include <vector>

#include "Platform/Color.h"
#include "Platform/Component.h"
#include "Platform/Sprite.h"
#include "Platform/Vector.h"

namespace Platform {

struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 10;
    float size = 10; // current, after SizeOverLife
    float rotation = 0;
    Color color = Color::White();
};

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

class ParticleEmitter : public Cloneable<ParticleEmitter> {
public:
    // --- designer data ----------------------------------------------------
    float Duration = 1.0f;
    bool Looping = false;
    bool PlayOnAwake = false;
    bool UnscaledTime = false;
    int MaxParticles = 200;
    float RateOverTime = 0.0f;
    std::vector<ParticleBurst> Bursts;
    float LifetimeMin = 0.5f, LifetimeMax = 1.0f;
    float SpeedMin = 100.0f, SpeedMax = 200.0f;
    float SizeMin = 10.0f, SizeMax = 20.0f;
    float Angle = 90.0f, Spread = 360.0f;
    float ShapeRadius = 0.0f;
    Vector2 ShapeBox{};
    Vector2 Gravity{};
    float SizeOverLife = 1.0f;
    Color StartColor = Color::White();
    Color EndColor = Color::White().WithAlpha(0.0f);
    const Platform::Sprite* Sprite = nullptr;

    // --- control ----------------------------------------------------------
    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits n particles now.
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    void Awake() override;
    void Update() override;
    // Advances the simulation by dt (Update calls it with the frame time).
    void Simulate(float dt);

private:
    void Spawn();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    size_t nextBurst_ = 0;
};

} // namespace Platform
