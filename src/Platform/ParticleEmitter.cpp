/*
 * Simulate does nearly all the work: it ages, moves and removes existing particles, then emits new
 * ones from timed bursts and the continuous rate. Play resets the counters it shares with Simulate
 * and runs a zero-length step, and Update feeds it the frame time. New particles therefore start
 * moving in the following step.
 */
#include "Platform/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Platform/Engine.h"

namespace Platform {

void ParticleEmitter::Awake()
{
    if (PlayOnAwake) Play();
}

void ParticleEmitter::Play()
{
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
    nextBurst_ = 0;
    // Simulate walks the bursts with one index and stops at the first that is not yet due, so they
    // must be in time order.
    std::sort(Bursts.begin(), Bursts.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    // Bursts at time 0 come out with the play call, as the player expects.
    Simulate(0.0f);
}

void ParticleEmitter::Stop(bool clear)
{
    emitting_ = false;
    if (clear) particles_.clear();
    // With particles left, playing_ stays set so that Simulate keeps ageing them; it clears the
    // flag after the last one dies.
    if (particles_.empty()) playing_ = false;
}

void ParticleEmitter::Emit(int count)
{
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Spawn()
{
    // At the cap the request is dropped, not queued.
    if (static_cast<int>(particles_.size()) >= MaxParticles) return;
    Random& rng = node().GetEngine().EffectsRandom();
    Particle p;
    const float deg = Angle + rng.Range(-Spread * 0.5f, Spread * 0.5f);
    const float rad = deg * std::numbers::pi_v<float> / 180.0f;
    const Vector2 dir{std::cos(rad), std::sin(rad)};
    if (ShapeRadius > 0) p.position = dir * (ShapeRadius * rng.Range(0.0f, 1.0f));
    // A box replaces any position taken from the circle.
    if (ShapeBox.x > 0 || ShapeBox.y > 0)
        p.position = {rng.Range(-ShapeBox.x * 0.5f, ShapeBox.x * 0.5f),
                      rng.Range(-ShapeBox.y * 0.5f, ShapeBox.y * 0.5f)};
    p.velocity = dir * rng.Range(SpeedMin, SpeedMax);
    // The floor keeps the division by lifetime in Simulate valid.
    p.lifetime = std::max(0.01f, rng.Range(LifetimeMin, LifetimeMax));
    p.startSize = rng.Range(SizeMin, SizeMax);
    p.size = p.startSize;
    p.color = StartColor;
    particles_.push_back(p);
}

void ParticleEmitter::Update()
{
    const auto& t = node().GetEngine().Time();
    Simulate(UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleEmitter::Simulate(float dt)
{
    if (!playing_) return;
    // Age and move what exists.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += Gravity * dt;
        p.position += p.velocity * dt;
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.color = Color::LerpUnclamped(StartColor, EndColor, life);
        // With SizeOverLife 0.5, a particle halfway through its life has 0.75 of its start size.
        p.size = p.startSize * (1.0f + (SizeOverLife - 1.0f) * life);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        cycleTime_ += dt;
        for (;;) {
            while (nextBurst_ < Bursts.size() && Bursts[nextBurst_].time <= cycleTime_) {
                Emit(Bursts[nextBurst_].count);
                ++nextBurst_;
            }
            if (cycleTime_ < Duration) break;
            if (!Looping) {
                emitting_ = false;
                break;
            }
            // The overshoot carries over: with Duration 1, a cycle time of 1.15 becomes 0.15, and
            // the loop then fires the new cycle's bursts up to there.
            cycleTime_ -= Duration;
            nextBurst_ = 0;
            // Without this exit a looping emitter of zero duration would never leave the loop.
            if (Duration <= 0) break;
        }
        if (emitting_ && RateOverTime > 0) {
            rateCarry_ += RateOverTime * dt;
            const int n = static_cast<int>(rateCarry_);
            // The fraction is kept for later steps: 30 per second at 0.02 s gives 0.6, so none,
            // then 1.2, so one with 0.2 left.
            rateCarry_ -= static_cast<float>(n);
            Emit(n);
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

} // namespace Platform
