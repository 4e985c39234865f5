/*
 * Holds the in-place edits on a clip's sample vector, turning times into sample indexes by
 * multiplying by Rate and dropping the fraction. Mixing only adds, with no clamp, so overlapping
 * clips can sum past 1 until something levels them. Trimming belongs before fading, because a
 * later trim could cut away the end of the ramp.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>

namespace DrennGames::Tools {

Sound::Sound(double seconds) : samples(static_cast<std::size_t>(std::max(0.0, seconds) * Rate), 0.0f) {}

void Sound::Mix(const Sound& other, double atSeconds, float gain)
{
    const auto start = static_cast<std::size_t>(std::max(0.0, atSeconds) * Rate);
    if (start + other.Size() > samples.size()) samples.resize(start + other.Size(), 0.0f);
    for (std::size_t i = 0; i < other.Size(); ++i) samples[start + i] += other[i] * gain;
}

void Sound::MixWrapped(const Sound& other, double atSeconds, float gain)
{
    // The modulo below would divide by zero on an empty clip.
    if (samples.empty()) return;
    const auto n = samples.size();
    const auto start = static_cast<std::size_t>(std::max(0.0, atSeconds) * Rate) % n;
    for (std::size_t i = 0; i < other.Size(); ++i) samples[(start + i) % n] += other[i] * gain;
}

void Sound::Gain(float g)
{
    for (float& s : samples) s *= g;
}

void Sound::FadeEdges(double inSeconds, double outSeconds)
{
    const auto n = samples.size();
    const auto fin = std::min(n, static_cast<std::size_t>(inSeconds * Rate));
    const auto fout = std::min(n, static_cast<std::size_t>(outSeconds * Rate));
    // The first sample becomes 0; a zero fade length skips the loop, so nothing divides by zero.
    for (std::size_t i = 0; i < fin; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(fin);
    for (std::size_t i = 0; i < fout; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fout);
}

void Sound::TrimTail(float threshold)
{
    // For an entirely quiet clip this reaches 0, leaving at most 20 ms.
    std::size_t last = samples.size();
    while (last > 0 && std::fabs(samples[last - 1]) < threshold) --last;
    // Keep 20 ms after the last audible sample so the fade has room.
    last = std::min(samples.size(), last + static_cast<std::size_t>(0.02 * Rate));
    samples.resize(last);
}

} // namespace DrennGames::Tools
