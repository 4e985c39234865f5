#pragma once
// ParticlePresets: the game's particle effects by name, so each look is
// written once and every screen that shows it gets the same one. A preset
// sets the designer data of an emitter (sprite, bursts, life, speed, size,
// gravity, colours); where it goes and when it plays stay with the caller.
namespace Platform {
class ParticleEmitter;
} // namespace Platform

namespace DrennGames::UI {

struct ParticlePresets {
    // The burst behind the combo-count pop-up.
    static void ComboBurst(Platform::ParticleEmitter& emitter);
    // Three waves of sparks over the result of a new record.
    static void Fireworks(Platform::ParticleEmitter& emitter);
    // A looping shower of sparks along a breaking line.
    static void LineSparks(Platform::ParticleEmitter& emitter);
};

} // namespace DrennGames::UI
