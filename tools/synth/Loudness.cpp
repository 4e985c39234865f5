#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace DrennGames::Tools {

namespace {
double ToDb(double v) { return v > 1e-9 ? 20.0 * std::log10(v) : -120.0; }
double FromDb(double db) { return std::pow(10.0, db / 20.0); }

// Look-ahead peak limiter: the gain falls smoothly over 3 ms before a peak and
// recovers over about 60 ms, so loud peaks are turned down instead of being
// bent (a wave shaper would crackle on speech).
void Limit(Sound& s, double ceiling)
{
    const std::size_t n = s.Size();
    const std::size_t look = static_cast<std::size_t>(0.003 * Sound::Rate);
    std::vector<double> need(n), gain(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = std::fabs(s[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0;
    }
    const double release = 1.0 - std::exp(-1.0 / (0.06 * Sound::Rate));
    double held = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        double m = 1.0;
        for (std::size_t j = i; j < std::min(n, i + look + 1); ++j) m = std::min(m, need[j]);
        held = std::min(m, held + (1.0 - held) * release);
        gain[i] = held;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += gain[i];
        if (i >= look) sum -= gain[i - look];
        const double avg = sum / static_cast<double>(std::min(i + 1, look));
        s[i] = static_cast<float>(s[i] * std::min(avg, need[i]));
    }
}
} // namespace

Loudness::Measure Loudness::Of(const Sound& s)
{
    Measure m;
    if (s.Size() == 0) return m;
    double peak = 0.0, sum = 0.0;
    for (float v : s.Data()) {
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
        sum += static_cast<double>(v) * v;
    }
    m.peakDb = ToDb(peak);
    m.rmsDb = ToDb(std::sqrt(sum / static_cast<double>(s.Size())));
    const std::size_t w = std::min<std::size_t>(s.Size(), Sound::Rate / 20);
    double win = 0.0, best = 0.0;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        win += static_cast<double>(s[i]) * s[i];
        if (i >= w) win -= static_cast<double>(s[i - w]) * s[i - w];
        if (i + 1 >= w) best = std::max(best, win / static_cast<double>(w));
    }
    m.rmsPeakDb = ToDb(std::sqrt(std::max(0.0, best)));
    return m;
}

void Loudness::Level(Sound& s, double targetRmsPeakDb, double ceilingDb)
{
    // Stay a hair under the ceiling: the 16-bit rounding must not push a peak over it.
    const double ceiling = FromDb(ceilingDb) * 0.97;
    for (int pass = 0; pass < 4; ++pass) {
        const Measure m = Of(s);
        if (m.rmsPeakDb <= -119.0) return;
        const double gain = FromDb(targetRmsPeakDb - m.rmsPeakDb);
        // Never drive the limiter by more than 8 dB; a clip with a huge crest keeps some of it.
        const double maxGain = FromDb(8.0) * ceiling / std::max(1e-9, FromDb(m.peakDb));
        s.Gain(static_cast<float>(std::min(gain, std::max(maxGain, 0.0))));
        Limit(s, ceiling);
    }
}

} // namespace DrennGames::Tools
