/*
 * Slides a bar's edge towards the share of the target that the score has reached.
 * InitializeScoreSlider has to come first, since updates are ignored until it has run. A new
 * update replaces the running slide and continues from where the edge stands.
 */
#include "UI/ScoreSlider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Engine.h"

namespace DrennGames::UI {

float ScoreSlider::EdgeX() const { return sliderRectTr ? sliderRectTr->AnchoredPosition().x : sliderMinX; }

void ScoreSlider::SetEdgeX(float x)
{
    if (sliderRectTr) sliderRectTr->SetAnchoredPosition({x, sliderRectTr->AnchoredPosition().y});
}

void ScoreSlider::InitializeScoreSlider(int targetScore)
{
    if (currentScoreText) currentScoreText->SetText("0");
    if (targetScoreText) targetScoreText->SetText(std::to_string(targetScore));
    StopCoroutine(slideRoutine);
    SetEdgeX(sliderMinX);
    maxScore = targetScore;
    isInitialized = true;
}

void ScoreSlider::UpdateScoreAsync(int currentScore, float sliderLerpSeconds, std::function<void()> onComplete)
{
    if (!isInitialized) return;
    const int shown = std::clamp(currentScore, 0, std::max(maxScore, 0));
    if (currentScoreText) currentScoreText->SetText(std::to_string(shown));
    // A target of 0 counts as reached rather than dividing by it.
    const float ratio = maxScore > 0 ? std::clamp(static_cast<float>(currentScore) / maxScore, 0.0f, 1.0f) : 1.0f;
    StopCoroutine(slideRoutine);
    // With the default edges -200 and 200, a score of 50 against 200 gives a ratio of 0.25 and a
    // target x of -100.
    slideRoutine = StartCoroutine(
        SlideAsync(sliderMinX + (sliderMaxX - sliderMinX) * ratio, sliderLerpSeconds, std::move(onComplete)));
}

Platform::Routine ScoreSlider::SlideAsync(float targetX, float seconds, std::function<void()> onComplete)
{
    float elapsed = 0;
    // Without a bar node EdgeX stays at sliderMinX, so the time limit is what ends the loop; a
    // duration of 0 skips it.
    while (std::fabs(targetX - EdgeX()) > 0.01f && elapsed < seconds) {
        co_await Platform::NextFrame();
        elapsed += Platform::Time::deltaTime();
        const float step = seconds > 0 ? std::clamp(elapsed / seconds, 0.0f, 1.0f) : 1.0f;
        // The share applies to the distance still left, not the whole way, so the edge runs ahead
        // of a linear slide.
        SetEdgeX(EdgeX() + (targetX - EdgeX()) * step);
    }
    SetEdgeX(targetX);
    if (onComplete) onComplete();
}

} // namespace DrennGames::UI
