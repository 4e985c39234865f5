/*
 * Renders notes, bells, mallets, noise and thumps as new clips, and filters or echoes existing
 * ones in place. The generators work sample by sample: an oscillator or filtered noise is
 * multiplied by EnvAt and the amplitude, and the struck sounds are layered from Fm and Tone. The
 * wrapped variants treat the clip as a loop, so state left at its end carries into its start. They
 * need the clip at its final length, since later trimming would break that join.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DrennGames::Tools {

namespace {
constexpr double TwoPi = 2.0 * std::numbers::pi;

// Moves by equal ratios in equal times, so a glide sounds even in pitch: 90 to 45 Hz passes about
// 63.6 Hz halfway. An end frequency of 0 means no glide.
double FreqAt(double f0, double f1, double t, double seconds)
{
    if (f1 <= 0.0 || seconds <= 0.0) return f0;
    return f0 * std::pow(f1 / f0, std::clamp(t / seconds, 0.0, 1.0));
}

// Zero-delay state-variable filter: stable at any cutoff, so sweeps may reach the top of the band.
struct Svf {
    // The filter's memory between samples; each clip needs its own Svf, and it must see the
    // samples in order.
    double ic1 = 0.0, ic2 = 0.0;
    double Run(double x, double cutoff, double q, Synth::Filter kind)
    {
        // The tangent grows without bound towards half the sample rate, so the cutoff stops at
        // 0.45 of the rate.
        const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 20.0, Sound::Rate * 0.45) / Sound::Rate);
        const double k = 1.0 / std::max(0.3, q);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (kind) {
        case Synth::Filter::LowPass: return v2;
        case Synth::Filter::BandPass: return v1;
        case Synth::Filter::HighPass: return x - k * v1 - v2;
        }
        return v2;
    }
};
} // namespace

// Note 69 is 440 Hz and every 12 steps double it, so 57 gives 220 Hz; fractions are allowed.
double Synth::Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double Synth::EnvAt(const Env& env, double t, double seconds)
{
    if (t < 0.0 || t > seconds) return 0.0;
    double v = 1.0;
    if (env.attack > 0.0 && t < env.attack) {
        // A squared sine starts and ends with zero slope, so the attack has no corner.
        const double x = std::sin(0.5 * std::numbers::pi * t / env.attack);
        v = x * x;
    } else if (env.decay > 0.0) {
        // Decay is a time constant counted from the end of the attack: the level is about 0.37
        // after that long. With a decay of 0 the note holds at 1.
        v = std::exp(-(t - env.attack) / env.decay);
    }
    const double left = seconds - t;
    // The release lies inside the given length and multiplies whatever level is left, so callers
    // must add time for a tail.
    if (env.release > 0.0 && left < env.release) v *= left / env.release;
    return v;
}

Sound Synth::Tone(const Note& note)
{
    Sound out(note.seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = static_cast<double>(i) / Sound::Rate;
        double f = FreqAt(note.freq, note.freqEnd, t, note.seconds);
        if (note.vibratoHz > 0.0) f *= std::pow(2.0, note.vibratoCents / 1200.0 * std::sin(TwoPi * note.vibratoHz * t));
        // Phase is summed step by step, so glides and vibrato change the pitch without a jump in
        // the wave.
        phase += TwoPi * f / Sound::Rate;
        // Dropping whole turns keeps the number small and leaves each harmonic unchanged, as h is
        // an integer.
        if (phase > TwoPi * 64.0) phase -= TwoPi * 64.0;
        double v = 0.0;
        if (note.wave == Wave::Sine) {
            v = std::sin(phase);
        } else {
            for (int h = 1; h <= std::max(1, note.harmonics); ++h) {
                if (f * h > Sound::Rate * 0.42) break; // keep every partial below Nyquist
                double c = 0.0;
                switch (note.wave) {
                // Odd harmonics with alternating signs: 1, -1/9, 1/25.
                case Wave::Triangle: c = (h % 2) ? ((h / 2) % 2 ? -1.0 : 1.0) / (h * h) : 0.0; break;
                case Wave::Square: c = (h % 2) ? 1.0 / h : 0.0; break;
                case Wave::Saw: c = 1.0 / h; break;
                case Wave::Sine: break;
                }
                if (c != 0.0) v += c * std::sin(h * phase);
            }
            if (note.wave == Wave::Square || note.wave == Wave::Saw) v *= 0.6;
        }
        out[i] = static_cast<float>(v * EnvAt(note.env, t, note.seconds) * note.amp);
    }
    return out;
}

Sound Synth::Fm(double freq, double seconds, double ratio, double index, double indexDecay, const Env& env, float amp)
{
    Sound out(seconds);
    // Keep the strong sidebands (about index + 1 of them) under 15 kHz: above that
    // they fold back from Nyquist as harsh, unrelated tones.
    const double room = (15000.0 / freq - 1.0) / ratio - 1.0;
    // With freq 1000 and ratio 3.5 the index is capped at 3; at 4000 Hz the room is negative, so
    // the index is 0 and a plain sine remains.
    index = std::clamp(index, 0.0, std::max(0.0, room));
    double pc = 0.0, pm = 0.0;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = static_cast<double>(i) / Sound::Rate;
        // A falling index makes the sound start bright and mellow towards a sine.
        const double idx = index * (indexDecay > 0.0 ? std::exp(-t / indexDecay) : 1.0);
        pm += TwoPi * freq * ratio / Sound::Rate;
        pc += TwoPi * freq / Sound::Rate;
        const double v = std::sin(pc + idx * std::sin(pm));
        out[i] = static_cast<float>(v * EnvAt(env, t, seconds) * amp);
    }
    return out;
}

Sound Synth::Bell(double freq, double seconds, float amp, double brightness)
{
    Env env{0.002, seconds * 0.3, 0.05};
    // The ratio of 3.5 puts sidebands off the harmonic series, which gives the metallic ring.
    Sound s = Fm(freq, seconds, 3.5, 2.2 * brightness, seconds * 0.25, env, amp * 0.7f);
    // A pure partial an octave up gives the bell its shine.
    if (freq * 2.0 > 16000.0) return s;
    Note shine{freq * 2.0, 0.0, seconds * 0.7, Wave::Sine, 1, {0.002, seconds * 0.15, 0.03}, amp * 0.25f, 0, 0};
    s.Mix(Tone(shine), 0.0);
    return s;
}

Sound Synth::Mallet(double freq, double seconds, float amp)
{
    Env env{0.002, seconds * 0.28, 0.04};
    // A ratio of 1 keeps the sidebands on whole multiples of freq, and the 0.03 s index decay
    // confines the brightness to the strike.
    Sound s = Fm(freq, seconds, 1.0, 1.6, 0.03, env, amp * 0.8f);
    Note body{freq * 4.0, 0.0, 0.06, Wave::Sine, 1, {0.001, 0.012, 0.01}, amp * 0.2f, 0, 0};
    s.Mix(Tone(body), 0.0);
    return s;
}

Sound Synth::Noise(Platform::Random& rng, double seconds, Filter filter, double cutoffStart, double cutoffEnd, double q,
                   const Env& env, float amp)
{
    Sound out(seconds);
    Svf svf;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = static_cast<double>(i) / Sound::Rate;
        // Draws one number per sample from the caller's generator, so changing a clip's length or
        // the call order changes all noise made after it.
        const double x = rng.Range(-1.0f, 1.0f);
        const double y = svf.Run(x, FreqAt(cutoffStart, cutoffEnd, t, seconds), q, filter);
        out[i] = static_cast<float>(y * EnvAt(env, t, seconds) * amp);
    }
    return out;
}

Sound Synth::Thump(double freqStart, double freqEnd, double seconds, float amp)
{
    Note n{freqStart, freqEnd, seconds, Wave::Sine, 1, {0.002, seconds * 0.35, 0.03}, amp, 0, 0};
    return Tone(n);
}

void Synth::LowPass(Sound& s, double cutoff, bool wrapped)
{
    const double a = 1.0 - std::exp(-TwoPi * cutoff / Sound::Rate);
    double y = 0.0;
    // A first pass only settles the filter state, so the first sample follows on from the last.
    if (wrapped)
        for (float v : s.Data()) y += a * (v - y);
    for (float& v : s.Data()) {
        y += a * (v - y);
        v = static_cast<float>(y);
    }
}

void Synth::HighPass(Sound& s, double cutoff, bool wrapped)
{
    const double a = 1.0 - std::exp(-TwoPi * cutoff / Sound::Rate);
    double low = 0.0;
    if (wrapped)
        for (float v : s.Data()) low += a * (v - low);
    // Subtracting the running low-pass leaves what lies above the cutoff.
    for (float& v : s.Data()) {
        low += a * (v - low);
        v = static_cast<float>(v - low);
    }
}

void Synth::Echo(Sound& s, double delaySeconds, float feedback, float wet, bool wrapped)
{
    const auto d = static_cast<std::size_t>(delaySeconds * Sound::Rate);
    // With a delay of 0 a sample would feed on itself.
    if (d == 0 || s.Size() == 0) return;
    const std::vector<float> dry = s.Data();
    const std::size_t n = dry.size();
    // An unwrapped echo lengthens the clip by eight delays, which leaves room for eight repeats.
    std::vector<float> line(wrapped ? n : n + d * 8, 0.0f);
    // Around a loop two passes let the repeats settle as they would in an endless play.
    const int passes = wrapped ? 3 : 1;
    for (int p = 0; p < passes; ++p) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            const float in = i < n ? dry[i] : 0.0f;
            // Adding n first keeps the unsigned subtraction from going below zero: n 10, d 3, i 1
            // reads index 8. Unwrapped, line.size() marks a time before the first repeat.
            const std::size_t from = wrapped ? (i + n - d % n) % n : (i >= d ? i - d : line.size());
            const float back = from < line.size() && (wrapped || i >= d) ? line[from] : 0.0f;
            line[i] = in + back * feedback;
        }
    }
    if (!wrapped) s.Data().resize(line.size(), 0.0f);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const std::size_t from = wrapped ? (i + n - d % n) % n : (i >= d ? i - d : line.size());
        const float rep = from < line.size() && (wrapped || i >= d) ? line[from] : 0.0f;
        // Only the delayed line is added, so the dry sound keeps its level; with feedback and wet
        // both 0.35 the repeats come at 0.35, then about 0.12.
        s[i] += rep * wet;
    }
}

} // namespace DrennGames::Tools
