/*
 * Covers the screen with a coloured veil that fades between two colours and hides again at the
 * end. Create builds a root that outlives scene changes, with the veil as its child; FadeOut and
 * FadeIn pass the colours in opposite order to Fade. isProcessing lets one fade run at a time.
 */
#include "Managers/FadeCanvas.h"

#include "Platform/Engine.h"
#include "Platform/Image.h"

namespace DrennGames::FrameWork {

FadeCanvas* FadeCanvas::Create(Platform::Engine& engine)
{
    Platform::Node* root = engine.CreateCanvas("FadeCanvas");
    root->DontDestroyOnLoad();
    auto* fade = root->AddComponent<FadeCanvas>();
    Platform::Node* veil = root->CreateChild("FadeImage");
    veil->Stretch();
    fade->image = veil->AddComponent<Platform::Image>();
    fade->image->SetColor(fade->fadeInColor);
    fade->canvas = veil;
    veil->SetActive(false);
    return fade;
}

void FadeCanvas::FadeOut(float fadeSeconds, std::function<void()> onComplete)
{
    // A call during a running fade is ignored, and its onComplete is not called.
    if (isProcessing) return;
    Fade(fadeInColor, fadeOutColor, fadeSeconds, std::move(onComplete));
}

void FadeCanvas::FadeIn(float fadeSeconds)
{
    if (isProcessing) return;
    Fade(fadeOutColor, fadeInColor, fadeSeconds, {});
}

void FadeCanvas::Fade(Platform::Color from, Platform::Color to, float seconds, std::function<void()> onComplete)
{
    isProcessing = true;
    if (image) image->SetColor(from);
    Show(true);
    auto finish = [this, onComplete = std::move(onComplete)] {
        Show(false);
        // Cleared before onComplete runs, so the callback can itself start the next fade, such as
        // a FadeIn.
        isProcessing = false;
        if (onComplete) onComplete();
    };
    if (!image) {
        // No veil to draw: the change still waits as long as the fade would.
        tween = Platform::Tween::DelayedCall(seconds, std::move(finish));
        return;
    }
    tween = Platform::Tween::ColorTo(image, to, seconds).OnComplete(std::move(finish));
}

void FadeCanvas::Show(bool shown)
{
    // Without a canvas the image's own node is switched; with neither there is nothing to show.
    Platform::Node* target = canvas ? canvas : image ? image->GetNode() : nullptr;
    if (!target) return;
    if (shown) target->Root()->SetAsLastSibling(); // above every scene root
    target->SetActive(shown);
}

// The tween's callback captures this, so the tween must not outlive the component.
void FadeCanvas::OnDestroy() { tween.Kill(); }

} // namespace DrennGames::FrameWork
