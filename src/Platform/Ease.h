#pragma once
// Easing functions of the tween system: progress 0..1 in, eased value out
// (OutBack and InOutBack overshoot past 1). Default of a tween is OutQuad,
// of a sequence Linear, as in the animation library the designers know.
namespace Platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuint,
    OutQuint,
    InOutQuint,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

float EaseValue(Ease ease, float t);

} // namespace Platform
