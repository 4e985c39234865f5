#include "MusicLoop.h"

#include <array>
#include <cmath>

#include "Loudness.h"
#include "Platform/Random.h"
#include "Synth.h"

namespace DrennGames::Tools {

namespace {
using W = Synth::Wave;
using Env = Synth::Env;

constexpr double Beat = 60.0 / MusicLoop::Bpm;

struct Chord {
    int root;                 // bass note
    std::array<int, 4> tones; // voicing for pad and arpeggio
};

// Two bars each: Fmaj7 Em7 Dm7 Cmaj7 | Bbmaj7 Am7 Gm7 Csus4-C.
const std::array<Chord, 8> Progression = {{
    {41, {57, 60, 64, 65}},
    {40, {55, 59, 62, 64}},
    {38, {57, 60, 62, 65}},
    {36, {55, 59, 60, 64}},
    {46, {57, 58, 62, 65}},
    {45, {55, 57, 60, 64}},
    {43, {55, 58, 62, 65}},
    {36, {55, 60, 65, 67}},
}};

struct MelodyNote {
    double beat, beats;
    int note;
};

// The tune of the second half; the first half leaves room with arpeggios only.
const MelodyNote Melody[] = {
    {32, 1.5, 74}, {33.5, 0.5, 72}, {34, 2, 69}, {36, 1.5, 77}, {37.5, 0.5, 76}, {38, 2, 74},
    {40, 1.5, 72}, {41.5, 0.5, 76}, {42, 2, 69}, {44, 1, 67},   {45, 1, 69},     {46, 2, 72},
    {48, 1.5, 70}, {49.5, 0.5, 74}, {50, 2, 77}, {52, 1, 74},   {53, 1, 72},     {54, 2, 70},
    {56, 2, 67},   {58, 1, 69},     {59, 1, 70}, {60, 3.5, 72},
};

Sound SoftPad(int note, double seconds, float amp)
{
    Sound s(seconds);
    for (double detune : {0.997, 1.003}) {
        Synth::Note n{Synth::Midi(note) * detune, 0, seconds, W::Saw, 6, Env{0.9, 0.0, 1.2}, amp, 0.25, 5.0};
        s.Mix(Synth::Tone(n), 0.0);
    }
    return s;
}
} // namespace

Sound MusicLoop::Make()
{
    const double loop = Bars * 4 * Beat;
    Sound mix(loop);
    Sound pads(loop), arps(loop), lead(loop);
    Platform::Random rng(0x6d75736963ull);

    for (std::size_t c = 0; c < Progression.size(); ++c) {
        const Chord& ch = Progression[c];
        const double start = c * 8 * Beat;
        // Pad: sustained chord with a slow swell, overlapping into the next chord.
        for (int t : ch.tones) pads.MixWrapped(SoftPad(t, 8 * Beat + 1.2, 0.05f), start);
        // Bass: soft round notes on beats 1 and 3, a passing fifth at the end of each bar.
        for (int bar = 0; bar < 2; ++bar) {
            const double b0 = start + bar * 4 * Beat;
            const double notes[] = {static_cast<double>(ch.root), static_cast<double>(ch.root), ch.root + 7.0};
            const double at[] = {0.0, 2.0, 3.5};
            const double len[] = {1.9, 1.4, 0.5};
            for (int i = 0; i < 3; ++i) {
                Synth::Note n{
                    Synth::Midi(notes[i]), 0, len[i] * Beat, W::Triangle, 5, Env{0.01, 0.5, 0.15}, 0.32f, 0, 0};
                mix.MixWrapped(Synth::Tone(n), b0 + at[i] * Beat);
            }
        }
        // Arpeggio: eighth notes over the chord, an octave up, lighter on the off-beats.
        static const int pattern[8] = {0, 2, 1, 3, 2, 4, 3, 1};
        for (int e = 0; e < 16; ++e) {
            const int idx = pattern[e % 8];
            const int note = idx == 4 ? ch.tones[0] + 12 : ch.tones[static_cast<std::size_t>(idx)];
            const float amp = (e % 2 == 0 ? 0.16f : 0.1f) * (c < 4 ? 1.0f : 0.75f);
            arps.MixWrapped(Synth::Mallet(Synth::Midi(note + 12), 0.45, amp), start + e * 0.5 * Beat);
        }
        // Shaker and a soft kick keep a gentle pulse.
        for (int e = 0; e < 16; ++e) {
            const float amp = e % 2 == 0 ? 0.035f : 0.055f;
            mix.MixWrapped(
                Synth::Noise(rng, 0.06, Synth::Filter::HighPass, 7000, 7000, 0.7, Env{0.004, 0.02, 0.02}, amp),
                start + e * 0.5 * Beat);
        }
        for (int k = 0; k < 4; ++k) mix.MixWrapped(Synth::Thump(90, 45, 0.25, 0.22f), start + k * 2 * Beat);
    }
    for (const MelodyNote& m : Melody) {
        const double sec = m.beats * Beat;
        Synth::Note n{Synth::Midi(m.note), 0, sec + 0.2, W::Triangle, 7, Env{0.03, 0.0, 0.35}, 0.16f, 5.0, 9.0};
        lead.MixWrapped(Synth::Tone(n), m.beat * Beat);
        lead.MixWrapped(Synth::Bell(Synth::Midi(m.note + 12), 0.6, 0.05f, 0.5), m.beat * Beat);
    }
    Synth::LowPass(pads, 1800.0, true);
    Synth::Echo(arps, 0.75 * Beat, 0.35f, 0.35f, true);
    Synth::Echo(lead, 0.75 * Beat, 0.3f, 0.3f, true);
    mix.MixWrapped(pads, 0.0);
    mix.MixWrapped(arps, 0.0);
    mix.MixWrapped(lead, 0.0);
    Synth::HighPass(mix, 30.0, true);
    Loudness::Level(mix, TargetRmsPeakDb);
    return mix;
}

} // namespace DrennGames::Tools
