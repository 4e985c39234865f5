#pragma once
// The instruments of the clip recipes: band-limited oscillators with pitch
// glides and vibrato, FM bells and mallets, filtered noise, a thump for
// impacts, and the filters and echo used on them. Every generator returns a
// fresh Sound that the recipe mixes where it wants it. Noise draws from the
// caller's seeded generator, so the same recipe always writes the same file.
#include "Platform/Random.h"
#include "Sound.h"

namespace DrennGames::Tools {

class Synth {
public:
    enum class Wave { Sine, Triangle, Square, Saw };
    enum class Filter { LowPass, BandPass, HighPass };

    // Attack ramp, exponential decay time constant (0 = hold), release ramp at the end.
    struct Env {
        double attack = 0.004;
        double decay = 0.0;
        double release = 0.02;
    };

    struct Note {
        double freq = 440.0;
        double freqEnd = 0.0; // 0: no glide; else exponential glide to this over the note
        double seconds = 0.3;
        Wave wave = Wave::Sine;
        int harmonics = 1; // partials for the non-sine waves (brightness)
        Env env;
        float amp = 0.5f;
        double vibratoHz = 0.0;
        double vibratoCents = 0.0;
    };

    static double Midi(double note);
    static double EnvAt(const Env& env, double t, double seconds);

    static Sound Tone(const Note& note);
    // Two-operator FM: ratio sets the timbre (3.5 bell, 1 soft mallet, 7 glass),
    // index its brightness, indexDecay how fast the brightness dies away.
    static Sound Fm(double freq, double seconds, double ratio, double index, double indexDecay, const Env& env,
                    float amp);
    static Sound Bell(double freq, double seconds, float amp, double brightness = 1.0);
    static Sound Mallet(double freq, double seconds, float amp);
    static Sound Noise(Platform::Random& rng, double seconds, Filter filter, double cutoffStart, double cutoffEnd,
                       double q, const Env& env, float amp);
    static Sound Thump(double freqStart, double freqEnd, double seconds, float amp);

    // wrapped: the filter starts in the state the end of the clip leaves it in (for loops).
    static void LowPass(Sound& s, double cutoff, bool wrapped = false);
    static void HighPass(Sound& s, double cutoff, bool wrapped = false);
    // Feedback echo; wrapped runs it around a loop so the repeats of the end land on the start.
    static void Echo(Sound& s, double delaySeconds, float feedback, float wet, bool wrapped);
};

} // namespace DrennGames::Tools
