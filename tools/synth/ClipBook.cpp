/*
 * Holds the recipes for the game's sound effects and renders them by name. A recipe layers
 * synthesized parts (bells, tones, noise, thumps) at offsets in seconds, using the small helpers
 * at the top. Make looks the recipe up, gives it a random generator seeded from the name, and
 * passes the result through Finish, which trims, fades and levels it. Amplitudes inside a recipe
 * therefore mainly set the balance between its layers, while trimDb sets the clip's level relative
 * to the common target. Random draws are taken in sequence, so adding or reordering one inside a
 * recipe changes what follows it in that clip.
 */
#include "ClipBook.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "Loudness.h"
#include "Synth.h"

namespace DrennGames::Tools {

namespace {
using W = Synth::Wave;
using F = Synth::Filter;
using Env = Synth::Env;

// Turns a note number into the frequency the synth calls expect. Adding 12 raises the pitch by an
// octave and adding 7 by a fifth, which is how the chords below are written.
double M(double note) { return Synth::Midi(note); }

// A 30 ms tick of high-passed noise; start and end cutoff are equal, so it does not sweep.
Sound Click(Platform::Random& rng, double cutoff, float amp)
{
    return Synth::Noise(rng, 0.03, F::HighPass, cutoff, cutoff, 0.7, Env{0.0005, 0.006, 0.005}, amp);
}

// High little bells scattered over a span: the glitter on top of rewards.
void Sparkle(Sound& s, Platform::Random& rng, int count, double start, double span, int lowNote, int highNote,
             float amp)
{
    static const int pent[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < count; ++i) {
        // The integer division counts whole octaves: 86 to 100 gives 14 / 12 = 1, so the upper
        // bound passed is 10. highNote sets the number of octaves and is not a ceiling: step 7 is
        // octave 1 with offset 4, which is note 86 + 12 + 4 = 102.
        const int step = rng.Range(0, (highNote - lowNote) / 12 * 5 + 5);
        const int octave = step / 5; // whole octaves of the pentatonic steps
        const double note = lowNote + octave * 12 + pent[step % 5];
        const double at = start + span * rng.Value();
        // Loudness varies between 60 and 100 percent of amp, so the bells do not sound mechanical.
        s.Mix(Synth::Bell(M(note), 0.35, amp * rng.Range(0.6f, 1.0f), 0.6), at);
    }
}

// The envelope times are shares of the length, 0.6 + 0.4, so the shape scales with the duration.
Sound Whoosh(Platform::Random& rng, double seconds, double from, double to, float amp)
{
    return Synth::Noise(rng, seconds, F::BandPass, from, to, 1.4, Env{seconds * 0.6, 0.0, seconds * 0.4}, amp);
}

// Builds a chord from two saw tones per note, the second slightly sharp. Four notes make eight
// overlapping tones, which is why callers pass small amplitudes such as 0.08. The low-pass runs
// once over the finished mix.
Sound Pad(std::initializer_list<double> notes, double seconds, float amp, int harmonics)
{
    Sound s(seconds);
    int k = 0;
    for (double n : notes) {
        Synth::Note a{M(n), 0, seconds, W::Saw, harmonics, Env{0.01, seconds * 0.5, seconds * 0.3}, amp, 5.0, 6.0};
        Synth::Note b = a;
        b.freq *= 1.004; // a little detune for width
        // The rates run 4.3, 4.5, 4.7 and so on, so the doubled voices drift apart instead of
        // pulsing together.
        b.vibratoHz = 4.3 + 0.2 * k++;
        s.Mix(Synth::Tone(a), 0.0);
        s.Mix(Synth::Tone(b), 0.0);
    }
    Synth::LowPass(s, 3500.0);
    return s;
}

// Expects n from 1 to 10, since n - 1 indexes the table of ten notes unchecked. The length grows
// from 0.59 s to 0.95 s, and further layers join at 3, 4, 6 and 8 lines.
Sound LineBreak(int n, Platform::Random& rng)
{
    // Rising through the major pentatonic: each extra line sounds higher and brighter.
    static const int penta[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
    const double root = penta[n - 1];
    const double len = 0.55 + 0.04 * n;
    Sound s;
    s.Mix(Synth::Noise(rng, 0.12, F::BandPass, 2200, 700, 1.2, Env{0.001, 0.03, 0.03}, 0.9f), 0.0);
    s.Mix(Synth::Thump(190, 70, 0.14, 0.6f), 0.0);
    s.Mix(Synth::Bell(M(root), len, 0.55f, 0.6 + 0.1 * n), 0.005);
    // The added bells lie a fifth, an octave, and an octave plus a major third above the root.
    // They enter at 0.035, 0.07 and 0.1 s, so the chord is rolled rather than struck at once.
    if (n >= 3) s.Mix(Synth::Bell(M(root + 7), len * 0.9, 0.3f, 0.6 + 0.08 * n), 0.035);
    if (n >= 6) s.Mix(Synth::Bell(M(root + 12), len * 0.8, 0.25f, 0.8), 0.07);
    if (n >= 8) s.Mix(Synth::Bell(M(root + 16), len * 0.7, 0.2f, 0.8), 0.1);
    // Four lines get 2 bells over 0.33 s, ten lines get 8 over 0.45 s. The condition also keeps
    // the count n - 2 positive.
    if (n >= 4) Sparkle(s, rng, n - 2, 0.05, 0.25 + 0.02 * n, 88, 100, 0.12f);
    return s;
}

// The first note falls at 0 and the next ones a step apart. Callers rely on this to place a
// closing chord: four notes at 0.09 s end at 0.27, so the next beat is 0.36.
Sound Arpeggio(std::initializer_list<double> notes, double step, double len, float amp, double brightness)
{
    Sound s;
    int i = 0;
    for (double n : notes) s.Mix(Synth::Bell(M(n), len, amp, brightness), step * i++);
    return s;
}

// Expects a level from 1 to 4: level 4 uses 2 + 4 = 6 notes, the whole table, and a higher one
// would read past its end.
Sound Combo(int level, Platform::Random& rng)
{
    // level 1..4 for combo 5, 10, 15, 20: more notes, more weight, longer glitter.
    static const double notes[] = {72, 76, 79, 84, 88, 91};
    Sound s;
    s.Mix(Whoosh(rng, 0.35 + 0.05 * level, 500, 4000 + 1000 * level, 0.5f), 0.0);
    // The hit comes 0.01 s after the first 60 percent of the whoosh. At level 1 the whoosh lasts
    // 0.40 s, that point is 0.24 s and the hit 0.25 s; changing one formula without the other
    // breaks the match.
    const double at = 0.22 + 0.03 * level;
    const int count = 2 + level;
    for (int i = 0; i < count; ++i)
        s.Mix(Synth::Bell(M(notes[i] - 12 + 2 * (level - 1)), 0.9, 0.32f, 1.0), at + 0.045 * i);
    s.Mix(Pad({60.0 + 2 * (level - 1), 64.0 + 2 * (level - 1), 67.0 + 2 * (level - 1)}, 0.7 + 0.15 * level, 0.06f, 8),
          at);
    if (level >= 2) s.Mix(Synth::Thump(150, 45, 0.35, 0.6f + 0.1f * level), at);
    Sparkle(s, rng, 4 + 4 * level, at, 0.4 + 0.2 * level, 86, 100, 0.1f);
    return s;
}

// Scatters short clicks of random brightness and loudness over the span; they may overlap.
Sound Crackle(Platform::Random& rng, int count, double span, float amp)
{
    Sound s;
    for (int i = 0; i < count; ++i)
        s.Mix(Click(rng, rng.Range(2000.0f, 6000.0f), amp * rng.Range(0.3f, 1.0f)), span * rng.Value());
    return s;
}

// make renders the raw clip from the generator it is given; trimDb is added to the target level in
// Finish, so a negative value makes the clip quieter.
struct Recipe {
    std::function<Sound(Platform::Random&)> make;
    double trimDb = 0.0;
};

const std::map<std::string, Recipe>& Book()
{
    // Built once, on the first call, by the lambda that is run in place. Being local to the
    // function, the map does not depend on the initialization order of other globals, and the
    // reference stays valid for the rest of the program.
    static const std::map<std::string, Recipe> book = [] {
        std::map<std::string, Recipe> b;
        // n is captured by value because the recipe runs long after this loop has ended.
        for (int n = 1; n <= 10; ++n)
            b["line-break-" + std::to_string(n)] = {[n](Platform::Random& r) { return LineBreak(n, r); }, 0.0};
        b["blockchoose"] = {[](Platform::Random& r) {
                                Sound s = Synth::Mallet(M(84), 0.14, 0.6f);
                                s.Mix(Synth::Mallet(M(91), 0.1, 0.25f), 0.03);
                                s.Mix(Click(r, 5000, 0.2f), 0.0);
                                return s;
                            },
                            -3.0};
        b["blockwrong"] = {
            [](Platform::Random&) {
                Sound s;
                s.Mix(Synth::Tone({M(55), M(54), 0.1, W::Square, 7, Env{0.004, 0.0, 0.03}, 0.4f, 0, 0}), 0.0);
                // Starts at 0.11 s, just after the first 0.1 s tone. Both tones slide down, 55 to
                // 54 and then 50 to 48, so the gesture falls throughout.
                s.Mix(Synth::Tone({M(50), M(48), 0.18, W::Square, 7, Env{0.004, 0.0, 0.06}, 0.4f, 0, 0}), 0.11);
                Synth::LowPass(s, 1800.0);
                return s;
            },
            -4.0};
        b["blockplace0"] = {
            [](Platform::Random& r) {
                Sound s = Synth::Thump(230, 90, 0.12, 0.8f);
                s.Mix(Synth::Noise(r, 0.06, F::LowPass, 3000, 700, 0.8, Env{0.001, 0.015, 0.02}, 0.7f), 0.0);
                s.Mix(Synth::Mallet(M(67), 0.14, 0.3f), 0.0);
                return s;
            },
            -1.0};
        b["blockplace1"] = {
            [](Platform::Random& r) {
                // Built like blockplace0 but tuned higher, with the mallet at note 72 instead of
                // 67, so the two differ in pitch and not in character.
                Sound s = Synth::Thump(260, 100, 0.12, 0.8f);
                s.Mix(Synth::Noise(r, 0.06, F::LowPass, 3400, 800, 0.8, Env{0.001, 0.015, 0.02}, 0.7f), 0.0);
                s.Mix(Synth::Mallet(M(72), 0.14, 0.3f), 0.0);
                return s;
            },
            -1.0};
        b["button_click_0"] = {[](Platform::Random& r) {
                                   Sound s = Synth::Mallet(M(88), 0.09, 0.6f);
                                   s.Mix(Click(r, 4000, 0.3f), 0.0);
                                   return s;
                               },
                               -3.0};
        b["button_click_1"] = {[](Platform::Random& r) {
                                   Sound s = Synth::Mallet(M(84), 0.08, 0.5f);
                                   s.Mix(Synth::Mallet(M(91), 0.12, 0.5f), 0.05);
                                   s.Mix(Click(r, 4000, 0.3f), 0.0);
                                   return s;
                               },
                               -3.0};
        b["stage_clear"] = {[](Platform::Random& r) {
                                Sound s = Arpeggio({72, 76, 79, 84}, 0.09, 0.5, 0.4f, 1.0);
                                // 0.36 s is the beat after the arpeggio's four notes at 0, 0.09,
                                // 0.18 and 0.27 s, so chord, top bell and glitter land in rhythm.
                                s.Mix(Pad({60, 64, 67, 72}, 1.2, 0.08f, 10), 0.36);
                                s.Mix(Synth::Bell(M(88), 1.2, 0.35f, 1.0), 0.36);
                                Sparkle(s, r, 10, 0.36, 0.8, 86, 100, 0.1f);
                                return s;
                            },
                            0.0};
        b["stage_failed"] = {[](Platform::Random&) {
                                 Sound s;
                                 const double notes[] = {67, 66, 65, 64};
                                 for (int i = 0; i < 4; ++i) {
                                     // Three notes fill their 0.24 s slots exactly, stepping down
                                     // by semitones; the fourth is held for 0.8 s with a wider
                                     // vibrato, so the clip runs to about 1.52 s.
                                     const double len = i == 3 ? 0.8 : 0.24;
                                     s.Mix(Synth::Tone({M(notes[i]), 0, len, W::Triangle, 9, Env{0.01, 0.0, len * 0.5},
                                                        0.4f, 5.0, i == 3 ? 18.0 : 6.0}),
                                           0.24 * i);
                                 }
                                 Synth::LowPass(s, 2500.0);
                                 return s;
                             },
                             -3.0};
        b["bubble_hit"] = {
            [](Platform::Random& r) {
                Sound s = Synth::Tone({450, 1500, 0.09, W::Sine, 1, Env{0.001, 0.04, 0.02}, 0.7f, 0, 0});
                s.Mix(Synth::Tone({900, 2200, 0.07, W::Sine, 1, Env{0.001, 0.03, 0.02}, 0.4f, 0, 0}), 0.035);
                s.Mix(Synth::Noise(r, 0.05, F::HighPass, 3000, 3000, 0.7, Env{0.0005, 0.01, 0.01}, 0.3f), 0.0);
                return s;
            },
            0.0};
        b["new_record"] = {[](Platform::Random& r) {
                               Sound s = Whoosh(r, 0.4, 400, 5000, 0.4f);
                               // Six notes 0.06 s apart, starting at 0.15 s, put the last one at
                               // 0.45 s, as the whoosh is over.
                               s.Mix(Arpeggio({72, 76, 79, 84, 88, 91}, 0.06, 0.6, 0.35f, 1.1), 0.15);
                               Sparkle(s, r, 12, 0.3, 0.8, 86, 100, 0.1f);
                               return s;
                           },
                           0.0};
        b["new_record_result"] = {[](Platform::Random&) {
                                      Sound s = Pad({60, 64, 67, 72}, 0.8, 0.12f, 14);
                                      s.Mix(Synth::Bell(M(84), 0.8, 0.4f, 1.0), 0.0);
                                      s.Mix(Synth::Thump(140, 50, 0.3, 0.6f), 0.0);
                                      return s;
                                  },
                                  0.0};
        b["level_start"] = {[](Platform::Random& r) {
                                Sound s = Whoosh(r, 0.45, 300, 3000, 0.45f);
                                s.Mix(Synth::Bell(M(79), 0.6, 0.4f, 0.9), 0.3);
                                s.Mix(Synth::Bell(M(84), 0.9, 0.4f, 0.9), 0.42);
                                return s;
                            },
                            0.0};
        b["break_ice"] = {
            [](Platform::Random& r) {
                Sound s = Synth::Noise(r, 0.3, F::HighPass, 2500, 5000, 0.8, Env{0.001, 0.05, 0.05}, 0.6f);
                // Five tones of random pitch start 0.02 s apart, the last at 0.08 s, which matches
                // the span of the crackle.
                for (int i = 0; i < 5; ++i)
                    s.Mix(Synth::Fm(r.Range(1800.0f, 4200.0f), 0.35, 7.0 / 3.0, 1.2, 0.1, Env{0.001, 0.08, 0.05}, 0.2f),
                          0.02 * i);
                s.Mix(Crackle(r, 6, 0.08, 0.5f), 0.0);
                return s;
            },
            0.0};
        b["result_collect_gears"] = {[](Platform::Random&) {
                                         Sound s = Synth::Bell(M(83), 0.1, 0.5f, 1.2);
                                         s.Mix(Synth::Bell(M(88), 0.5, 0.5f, 1.2), 0.07);
                                         return s;
                                     },
                                     0.0};
        b["result_button_appear"] = {
            [](Platform::Random& r) {
                Sound s = Synth::Tone({300, 800, 0.12, W::Sine, 1, Env{0.002, 0.05, 0.03}, 0.6f, 0, 0});
                s.Mix(Synth::Noise(r, 0.08, F::BandPass, 1500, 2500, 1.5, Env{0.002, 0.02, 0.02}, 0.4f), 0.0);
                s.Mix(Synth::Mallet(M(84), 0.2, 0.3f), 0.05);
                return s;
            },
            -2.0};
        b["revive_count"] = {
            [](Platform::Random&) {
                Sound s = Synth::Tone({M(81), 0, 0.16, W::Triangle, 7, Env{0.002, 0.06, 0.04}, 0.5f, 0, 0});
                s.Mix(Synth::Mallet(M(93), 0.1, 0.3f), 0.0);
                return s;
            },
            -2.0};
        b["result_new_record"] = {[](Platform::Random& r) {
                                      Sound s;
                                      const double notes[] = {67, 72, 76, 79};
                                      // Each voice enters 0.07 s later but is 0.1 s shorter, so
                                      // the ends stay close together: 1.1, 1.07, 1.04 and 1.01 s.
                                      for (int i = 0; i < 4; ++i)
                                          s.Mix(Synth::Tone({M(notes[i]), 0, 1.1 - 0.1 * i, W::Saw, 12,
                                                             Env{0.02, 0.5, 0.3}, 0.18f, 5.0, 8.0}),
                                                0.07 * i);
                                      // Filtering before the bell and sparkle are mixed in softens
                                      // the saw chord alone and leaves those two bright.
                                      Synth::LowPass(s, 3000.0);
                                      s.Mix(Synth::Bell(M(91), 1.0, 0.3f, 1.0), 0.28);
                                      Sparkle(s, r, 8, 0.3, 0.7, 86, 100, 0.08f);
                                      return s;
                                  },
                                  0.0};
        b["result_new_record_fireworks"] = {
            [](Platform::Random& r) {
                Sound s;
                for (int i = 0; i < 3; ++i) {
                    // The bursts start at 0, 0.28 and 0.56 s and ring into one another; each
                    // crackle follows its thump by 0.12 s.
                    const double at = 0.28 * i;
                    s.Mix(Synth::Thump(110, 35, 0.45, 0.7f), at);
                    s.Mix(Synth::Noise(r, 0.3, F::LowPass, 2000, 300, 0.7, Env{0.001, 0.08, 0.1}, 0.5f), at);
                    s.Mix(Crackle(r, 14, 0.5, 0.35f), at + 0.12);
                }
                return s;
            },
            0.0};
        b["revive"] = {[](Platform::Random& r) {
                           Sound s = Synth::Tone({200, 800, 0.8, W::Saw, 10, Env{0.2, 0.0, 0.3}, 0.25f, 6.0, 10.0});
                           // Applied while the clip still holds just the rising saw, so the bells
                           // added afterwards keep their highs.
                           Synth::LowPass(s, 2500.0);
                           s.Mix(Arpeggio({72, 76, 79, 83, 84, 88}, 0.1, 0.6, 0.25f, 0.8), 0.1);
                           Sparkle(s, r, 10, 0.3, 0.7, 86, 100, 0.08f);
                           return s;
                       },
                       0.0};
        b["collect_start"] = {[](Platform::Random& r) {
                                  Sound s = Whoosh(r, 0.28, 700, 3000, 0.5f);
                                  s.Mix(Synth::Bell(M(91), 0.3, 0.25f, 0.7), 0.18);
                                  return s;
                              },
                              -2.0};
        const double collectNotes[] = {88, 91, 93};
        for (int i = 0; i < 3; ++i) {
            // Copied into a local and captured by value, since the note array is gone by the time
            // the recipe runs.
            const double n = collectNotes[i];
            b["collect_" + std::to_string(i)] = {[n](Platform::Random& r) {
                                                     Sound s = Synth::Bell(M(n), 0.3, 0.5f, 0.8);
                                                     s.Mix(Synth::Mallet(M(n - 12), 0.15, 0.3f), 0.0);
                                                     Sparkle(s, r, 2, 0.02, 0.1, 88, 100, 0.1f);
                                                     return s;
                                                 },
                                                 -1.0};
        }
        b["jigsaw"] = {[](Platform::Random& r) {
                           Sound s = Synth::Thump(320, 120, 0.09, 0.7f);
                           s.Mix(Click(r, 3000, 0.4f), 0.0);
                           s.Mix(Synth::Mallet(M(79), 0.25, 0.4f), 0.01);
                           return s;
                       },
                       -1.0};
        b["jigsaw_complete"] = {[](Platform::Random& r) {
                                    Sound s = Arpeggio({65, 69, 72, 77, 81}, 0.1, 0.7, 0.35f, 1.0);
                                    // The pad slips in at 0.45 s, between the last arpeggio note
                                    // at 0.4 s and the top bell on the next beat at 0.5 s.
                                    s.Mix(Pad({53, 65, 69, 72}, 1.4, 0.07f, 10), 0.45);
                                    s.Mix(Synth::Bell(M(84), 1.4, 0.3f, 1.0), 0.5);
                                    Sparkle(s, r, 14, 0.45, 1.0, 86, 100, 0.09f);
                                    return s;
                                },
                                0.0};
        // Gives combo5_fx, combo10_fx, combo15_fx and combo20_fx, with the trim rising from 0.5 to
        // 2 dB so that longer combos are also louder.
        for (int level = 1; level <= 4; ++level)
            b["combo" + std::to_string(5 * level) + "_fx"] = {[level](Platform::Random& r) { return Combo(level, r); },
                                                              0.5 * level};
        b["rocket_launched"] = {
            [](Platform::Random& r) {
                Sound s = Synth::Noise(r, 0.7, F::BandPass, 300, 4000, 1.0, Env{0.05, 0.0, 0.3}, 0.6f);
                Sound tone = Synth::Tone({150, 700, 0.6, W::Saw, 12, Env{0.05, 0.0, 0.25}, 0.2f, 0, 0});
                // The tone is filtered as a separate sound before mixing, so the noise sweep up to
                // 4000 Hz is not dulled with it.
                Synth::LowPass(tone, 2000.0);
                s.Mix(tone, 0.0);
                return s;
            },
            -2.0};
        b["rocket_explosion"] = {
            [](Platform::Random& r) {
                Sound s = Synth::Thump(140, 32, 0.6, 1.0f);
                s.Mix(Synth::Noise(r, 0.8, F::LowPass, 4000, 200, 0.7, Env{0.001, 0.18, 0.2}, 0.8f), 0.0);
                s.Mix(Crackle(r, 10, 0.4, 0.3f), 0.05);
                return s;
            },
            0.0};
        b["score_rotate"] = {[](Platform::Random& r) {
                                 Sound s;
                                 double at = 0.0;
                                 for (int i = 0; i < 14; ++i) {
                                     s.Mix(Synth::Mallet(M(72 + i), 0.07, 0.45f), at);
                                     s.Mix(Click(r, 5000, 0.15f), at);
                                     // The gaps shrink from 0.06 s to 0.0275 s while the notes
                                     // climb by semitones from 72 to 85. They add up to 0.6125 s,
                                     // which is where the closing bell is placed.
                                     at += 0.06 - 0.0025 * i;
                                 }
                                 s.Mix(Synth::Bell(M(88), 0.5, 0.4f, 1.0), at);
                                 return s;
                             },
                             -1.0};
        return b;
    }();
    return book;
}

// One generator per clip, seeded by the name, so a clip does not change when another recipe does.
uint64_t SeedOf(const std::string& name)
{
    // Mixes in one byte at a time by xor and multiplication, wrapping at 64 bits. Reading the
    // characters as unsigned gives the same seed whether or not char is signed. Changing a
    // constant, or renaming a clip, changes the random details of the sounds concerned.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}
} // namespace

bool ClipBook::Has(const std::string& name) { return Book().count(name) != 0; }

std::vector<std::string> ClipBook::Names()
{
    std::vector<std::string> names;
    // The map is ordered by key, so the names come out sorted as strings: line-break-10 stands
    // before line-break-2.
    for (const auto& [name, recipe] : Book()) names.push_back(name);
    return names;
}

// An unknown name makes at() throw std::out_of_range, so callers that are unsure ask Has first.
// The generator is created anew for each call, so repeated calls start from the same random
// sequence.
Sound ClipBook::Make(const std::string& name)
{
    const Recipe& recipe = Book().at(name);
    Platform::Random rng(SeedOf(name));
    Sound s = recipe.make(rng);
    Finish(s, recipe.trimDb);
    return s;
}

// Works on the sound in place, and the order matters. Trimming comes before the first fade so that
// the fade falls on the end that is kept, and the trim threshold applies to the level the recipe
// produced, not to the levelled one.
void ClipBook::Finish(Sound& s, double trimDb)
{
    Synth::HighPass(s, 30.0); // no DC offset, no rumble below hearing
    s.TrimTail(0.0008f);
    s.FadeEdges(0.002, 0.015);
    // A trim of -3 aims 3 dB below the common target. The short fade afterwards has the last word
    // on the edges, so the levelled clip still starts and ends smoothly.
    Loudness::Level(s, TargetRmsPeakDb + trimDb);
    s.FadeEdges(0.001, 0.01);
}

} // namespace DrennGames::Tools
