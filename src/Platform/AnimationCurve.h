#pragma once
// A designer curve: keyframes (time, value, in/out tangents) joined by cubic
// Hermite segments, as the engine's curve editor makes them. Used as a tween
// ease (time 0..1) and by effects that scale over time. Outside the first and
// last key the curve holds the end values.
#include <vector>

namespace Platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static AnimationCurve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

} // namespace Platform
