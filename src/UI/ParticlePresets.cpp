/*
 * Fills in an emitter's settings for one of three looks and leaves starting it to the caller. The
 * presets share the sprite lookup below and keep no state. A setting that a preset does not write
 * keeps its earlier value: ComboBurst leaves the shape box, gravity and looping alone, so an
 * emitter that last held LineSparks would go on looping.
 */
#include "UI/ParticlePresets.h"

#include "Platform/Engine.h"
#include "Platform/Node.h"
#include "Platform/ParticleEmitter.h"
#include "Platform/Resources.h"

namespace DrennGames::UI {

using Platform::Color;

namespace {

// Reaches the resources through the emitter's node, so the emitter must already sit on a node when
// a preset is applied.
const Platform::Sprite* SpriteFor(Platform::ParticleEmitter& emitter, const char* key)
{
    return emitter.GetNode()->GetEngine().Resources().GetSprite(key);
}

} // namespace

void ParticlePresets::ComboBurst(Platform::ParticleEmitter& emitter)
{
    emitter.Sprite = SpriteFor(emitter, "fx_burst");
    emitter.Duration = 0.6f;
    emitter.Bursts = {{0.0f, 26}};
    emitter.LifetimeMin = 0.45f;
    emitter.LifetimeMax = 0.8f;
    emitter.SpeedMin = 180;
    emitter.SpeedMax = 420;
    emitter.SizeMin = 34;
    emitter.SizeMax = 70;
    emitter.SizeOverLife = 0.35f;
    emitter.StartColor = Color::FromRgb(0xffe27a);
    emitter.EndColor = Color::FromRgb(0xff7a45, 0.0f);
}

void ParticlePresets::Fireworks(Platform::ParticleEmitter& emitter)
{
    emitter.Sprite = SpriteFor(emitter, "fx_firework");
    emitter.Duration = 1.6f;
    // The three waves make 36 + 30 + 36 = 102 particles, which stays under the limit of 300 set
    // below even when they overlap.
    emitter.Bursts = {{0.0f, 36}, {0.45f, 30}, {0.9f, 36}};
    emitter.ShapeBox = {520, 260};
    emitter.LifetimeMin = 0.7f;
    emitter.LifetimeMax = 1.3f;
    emitter.SpeedMin = 80;
    emitter.SpeedMax = 300;
    emitter.SizeMin = 26;
    emitter.SizeMax = 60;
    emitter.SizeOverLife = 0.4f;
    emitter.Gravity = {0, -220};
    emitter.StartColor = Color::FromRgb(0xff5e7e);
    emitter.EndColor = Color::FromRgb(0xffc93c, 0.0f);
    emitter.MaxParticles = 300;
}

void ParticlePresets::LineSparks(Platform::ParticleEmitter& emitter)
{
    emitter.Sprite = SpriteFor(emitter, "fx_spark");
    emitter.Looping = true;
    emitter.Duration = 1.0f;
    emitter.Bursts = {{0.0f, 70}};
    emitter.ShapeBox = {560, 40};
    // Some sparks outlive the 1.0 loop, so the next burst starts before the last ones are gone and
    // the shower shows no gap.
    emitter.LifetimeMin = 0.7f;
    emitter.LifetimeMax = 1.1f;
    emitter.SpeedMin = 90;
    emitter.SpeedMax = 320;
    emitter.SizeMin = 22;
    emitter.SizeMax = 46;
    emitter.SizeOverLife = 0.4f;
    emitter.Gravity = {0, -260};
    emitter.StartColor = Color::FromRgb(0xfff6c8);
    emitter.EndColor = Color::FromRgb(0xffb347, 0.0f);
}

} // namespace DrennGames::UI
