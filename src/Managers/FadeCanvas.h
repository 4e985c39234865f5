#pragma once
// FadeCanvas: the full-screen veil of scene changes. FadeOut goes from
// fadeInColor (clear) to fadeOutColor (black) and then runs its completion;
// FadeIn is the mirror. While a fade runs the veil is shown (and catches the
// pointer, so nothing under it is pressed twice); at the end it is hidden.
// A FadeOut asked for while a fade runs returns at once and its completion
// is dropped: that is what keeps a second scene change from happening.
#include <functional>

#include "Platform/Color.h"
#include "Platform/Component.h"
#include "Platform/Tween.h"

namespace Platform {
class Engine;
class Image;
} // namespace Platform

namespace DrennGames::FrameWork {

class FadeCanvas : public Platform::Component {
public:
    Platform::Color fadeInColor = Platform::Color::Clear();
    Platform::Color fadeOutColor = Platform::Color::Black();
    // Designer data: the veil image and the object shown during a fade
    // (the image's own object when not set).
    Platform::Image* image = nullptr;
    Platform::Node* canvas = nullptr;

    // A canvas root "FadeCanvas" with a stretched veil image, hidden.
    static FadeCanvas* Create(Platform::Engine& engine);

    bool IsProcessing() const { return isProcessing; }
    void FadeOut(float fadeSeconds, std::function<void()> onComplete);
    void FadeIn(float fadeSeconds);

    void OnDestroy() override;

private:
    void Fade(Platform::Color from, Platform::Color to, float seconds, std::function<void()> onComplete);
    void Show(bool shown);

    bool isProcessing = false;
    Platform::TweenRef tween;
};

} // namespace DrennGames::FrameWork
