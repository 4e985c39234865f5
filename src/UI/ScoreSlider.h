#pragma once
// ScoreSlider: a small score bar, current score against a target. The bar is
// a node whose x position is its right edge: sliderMinX at 0 %, sliderMaxX
// at 100 %. UpdateScoreAsync shows the clamped score at once and slides the
// edge: every frame it covers clamp(t / seconds) of what is left, and lands
// exactly on the target when the distance is negligible or the time is up.
#include <functional>

#include "Platform/Component.h"
#include "Platform/Routine.h"
#include "Platform/Text.h"

namespace DrennGames::UI {

class ScoreSlider : public Platform::Component {
public:
    // ---- designer data ----
    Platform::Node* sliderRectTr = nullptr;
    Platform::Text* currentScoreText = nullptr;
    Platform::Text* targetScoreText = nullptr;
    float sliderMinX = -200.0f;
    float sliderMaxX = 200.0f;

    void InitializeScoreSlider(int targetScore);
    void UpdateScoreAsync(int currentScore, float sliderLerpSeconds, std::function<void()> onComplete);

    bool IsInitialized() const { return isInitialized; }
    bool IsSliding() const { return slideRoutine.IsRunning(); }
    float EdgeX() const;

private:
    Platform::Routine SlideAsync(float targetX, float seconds, std::function<void()> onComplete);
    void SetEdgeX(float x);

    int maxScore = 0;
    bool isInitialized = false;
    Platform::RoutineHandle slideRoutine;
};

} // namespace DrennGames::UI
