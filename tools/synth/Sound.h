#pragma once
// A mono clip of float samples at a fixed rate, with the few edits the clip
// recipes need: mixing one clip into another at a time offset (optionally
// wrapping around, so a music loop joins its end to its start), gain and
// fades. Samples are nominally within -1..1; levelling happens in Loudness.
#include <cstddef>
#include <vector>

namespace DrennGames::Tools {

class Sound {
public:
    static constexpr int Rate = 44100;

    Sound() = default;
    explicit Sound(double seconds);

    std::size_t Size() const { return samples.size(); }
    double Seconds() const { return static_cast<double>(samples.size()) / Rate; }
    float& operator[](std::size_t i) { return samples[i]; }
    float operator[](std::size_t i) const { return samples[i]; }
    std::vector<float>& Data() { return samples; }
    const std::vector<float>& Data() const { return samples; }

    // Grows the clip when other reaches past its end.
    void Mix(const Sound& other, double atSeconds, float gain = 1.0f);
    // Mixes other in modulo this clip's length (the clip never grows).
    void MixWrapped(const Sound& other, double atSeconds, float gain = 1.0f);
    void Gain(float g);
    // Short linear ramps at both ends so no clip starts or stops with a click.
    void FadeEdges(double inSeconds, double outSeconds);
    // Drops the quiet tail below the threshold, keeping a short fade.
    void TrimTail(float threshold);

private:
    std::vector<float> samples;
};

} // namespace DrennGames::Tools
