#pragma once
// LevelResultPanel: the journey result, opened after the cleared banner or
// after a failure. It shows the game-clear or game-over title and the
// mission's outcome, then the next-level (cleared) or retry (failed) button
// beside return-to-main:
//   score mission    the bar slides to the reached score in 0.8 s; the
//                    buttons follow 2.8 s (cleared: the reached-score badge
//                    pops after 2 s with Break_Ice, Score_Rotate +0.5 s,
//                    Rocket_Explosion +1 s) or 1.1 s (failed) later;
//   collect mission  the result slots take the display's pictures and
//                    settle at 0.2 (k + 1) s: a check mark
//                    (Result_Collected_Gears) when nothing remains, else the
//                    remaining count; buttons at 0.7 + 0.2 n s.
// A clear also shows what it earned: "Piece n of m" and the level's best
// score, popping in with the reached-score badge (score mission) or with the
// last slot (collect mission). A click on the panel before the buttons are
// up skips the rest: everything takes its final place and the buttons pop.
// Buttons pop in (0.3 s out-back) with Result_Buttons_Appear and unlock the
// back button, which then acts as return-to-main. Each button acts once per
// opening. Next and retry are one action (the controller plays its target
// level: the next one after a clear, the same after a failure); when every
// level of the season is cleared, they lead back to the main menu instead.
#include <array>
#include <optional>
#include <vector>

#include "Core/Enums.h"
#include "Managers/IClosablePanel.h"
#include "Platform/Button.h"
#include "Platform/CanvasGroup.h"
#include "Platform/Component.h"
#include "Platform/Image.h"
#include "Platform/Routine.h"
#include "Platform/Text.h"
#include "Platform/Tween.h"

namespace DrennGames::UI {

class AchievementPanel;
class RatePanel;

class LevelResultPanel : public Platform::Component, public FrameWork::IClosablePanel {
public:
    static constexpr float ScoreSlideSeconds = 0.8f;
    static constexpr float ScoreClearedButtonsSeconds = 2.8f;
    static constexpr float ScoreFailedButtonsSeconds = 1.1f;
    static constexpr float ReachedPopSeconds = 2.0f;
    static constexpr float SlotStepSeconds = 0.2f;
    static constexpr float CollectButtonsBaseSeconds = 0.7f;
    static constexpr float ButtonPopSeconds = 0.3f;
    static constexpr float CloseSeconds = 0.5f;
    // The score row: half the bar's span, the room kept between a label and
    // the badge, the badge's margin either side of its number and its least width.
    static constexpr float ScoreRowHalfWidth = 235.0f;
    static constexpr float ScoreLabelGap = 14.0f;
    static constexpr float BadgePadding = 44.0f;
    static constexpr float MinBadgeWidth = 150.0f;

    struct Slot {
        Platform::Node* root = nullptr;
        Platform::Image* image = nullptr;
        Platform::Image* check = nullptr;
        Platform::Text* countText = nullptr;
    };

    // ---- designer data ----
    Platform::CanvasGroup* canvasGroup = nullptr;
    Platform::Node* gameClearTitle = nullptr;
    Platform::Node* gameOverTitle = nullptr;
    Platform::Node* levelGameOverCaption = nullptr;
    Platform::Node* levelScorePanel = nullptr;
    Platform::Image* scoreFill = nullptr; // filled horizontally, 0..1 of the target
    Platform::Text* scoreText = nullptr;
    Platform::Text* targetText = nullptr;
    Platform::Node* reachedScorePanel = nullptr;
    Platform::Text* reachedScoreText = nullptr;
    Platform::Image* reachedScoreBadge = nullptr;
    Platform::Node* levelCollectPanel = nullptr;
    std::array<Slot, 6> slots{};
    Platform::Button* btnLevelNext = nullptr;
    Platform::Button* btnLevelRetry = nullptr;
    Platform::Button* btnReturnToMain = nullptr;
    RatePanel* ratePanel = nullptr;
    Platform::Text* rewardText = nullptr;
    Platform::Button* btnSkip = nullptr; // the whole card, until the buttons are up
    // The attempt's replay in a window of its own (ResultPanel::WatchReplay); shown only for a recorded attempt.
    Platform::Button* btnWatch = nullptr;

    // What a clear earned: the jigsaw piece, and the level's best score, the
    // stored best of its clears (this one counted).
    struct Reward {
        int piece = 0;
        int pieces = 0;
        int levelBest = 0;
    };
    // Set by the HUD before a clear's result; a failure shows none.
    std::optional<Reward> reward;

    // Opens the result for the mission of `display`; cleared when its mission is complete.
    void EnableLevelResult(AchievementPanel* display, Defines::EventType eventType);
    void OnButtonLevelNext();
    void OnButtonReturnToMain();
    void OnButtonWatch();
    // The click on the panel while its sequence runs.
    void SkipToEnd();
    bool IsSequenceRunning() const { return routine.IsRunning(); }

    void OnPressedBackButton() override;
    BackButtonRole GetBackButtonRole() const override { return BackButtonRole::HandledByPanel; }

    bool IsCleared() const { return isCleared; }
    bool AreButtonsShown() const { return buttonsShown; }

    void Awake() override;
    void OnDisable() override;

private:
    Platform::Routine ScoreAsync(int target, int reached);
    Platform::Routine CollectAsync(std::vector<int> remaining);
    Platform::Routine CloseAsync();
    void LayoutScoreRow();
    void ShowReward(bool animated);
    void ShowFinalState();
    void ShowButtons();
    void HideButtons();

    Platform::RoutineHandle routine;
    Platform::RoutineHandle closeRoutine;
    bool isCleared = false;
    bool isPressedButton = false;
    bool buttonsShown = false;
    // The outcome the sequence settles on, for a skip.
    int shownTarget = 0, shownReached = 0;
    std::vector<int> shownRemaining;
};

} // namespace DrennGames::UI
