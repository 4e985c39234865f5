/*
 * Computes each easing curve from a closed formula, without any state. The curves run from 0 at t
 * = 0 to 1 at t = 1, apart from float rounding. Progress is not clamped here.
 */
#include "Platform/Ease.h"

#include <cmath>
#include <numbers>

namespace Platform {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
// Sets how far the back curves swing out of range; this value gives about 10 percent for InBack
// and OutBack.
constexpr float Overshoot = 1.70158f;

// Four parabolas of equal steepness, each moved to its own centre. The added heights make
// neighbours meet at 1: at t = 1 / 2.75 the second gives 0.25 + 0.75.
float OutBounce(float t)
{
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
} // namespace

float EaseValue(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine: return std::sin(t * Pi / 2);
    case Ease::InOutSine: return -0.5f * (std::cos(Pi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    // Both halves give 0.5 at t = 0.5, so the curve has no jump.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
        const float u = t - 1;
        return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
        if (t < 0.5f) return 16 * t * t * t * t * t;
        const float u = 2 * t - 2;
        return 0.5f * u * u * u * u * u + 1;
    }
    case Ease::InBack: return t * t * ((Overshoot + 1) * t - Overshoot);
    case Ease::OutBack: {
        const float u = t - 1;
        return u * u * ((Overshoot + 1) * u + Overshoot) + 1;
    }
    case Ease::InOutBack: {
        const float s = Overshoot * 1.525f;
        float u = t * 2;
        if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
        u -= 2;
        return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::OutBounce: return OutBounce(t);
    }
    // Reached only by a value outside the enum, which is treated as Linear.
    return t;
}

} // namespace Platform
