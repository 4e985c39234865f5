/*
 * Shows how a level ended, as a timed sequence that the player can cut short. EnableLevelResult
 * resets the panel, reads the outcome from the mission display and starts the score or the collect
 * routine, and both finish in ShowButtons. Those routines record what they show, so SkipToEnd can
 * stop them at any point and draw the same final state. Until buttonsShown is set the card's
 * buttons are ignored, and isPressedButton then lets a single press leave the panel.
 */
#include "UI/LevelResultPanel.h"

#include <algorithm>

#include "Core/DrennDefines.h"
#include "Managers/GameManager.h"
#include "Managers/NotificationManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Engine.h"
#include "Platform/TextMeasure.h"
#include "UI/AchievementPanel.h"
#include "UI/IGameSceneUIContext.h"
#include "UI/RatePanel.h"
#include "UI/ResultPanel.h"
#include "UI/UIStrings.h"
#include "UI/UISupport.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

using namespace Defines;
using Platform::Tween;

using Support::SetActive;

// Next and retry run the same handler, because what differs between them is only which one
// ShowButtons brings up.
void LevelResultPanel::Awake()
{
    if (btnLevelNext) btnLevelNext->OnClick.AddListener([this] { OnButtonLevelNext(); });
    if (btnLevelRetry) btnLevelRetry->OnClick.AddListener([this] { OnButtonLevelNext(); });
    if (btnReturnToMain) btnReturnToMain->OnClick.AddListener([this] { OnButtonReturnToMain(); });
    if (btnSkip) btnSkip->OnClick.AddListener([this] { SkipToEnd(); });
    if (btnWatch) btnWatch->OnClick.AddListener([this] { OnButtonWatch(); });
}

// Also makes the buttons respond again, since a close routine stopped halfway would have left them
// off.
void LevelResultPanel::HideButtons()
{
    buttonsShown = false;
    for (Platform::Button* b : {btnLevelNext, btnLevelRetry, btnReturnToMain, btnWatch})
        if (b) {
            b->GetNode()->SetActive(false);
            b->Interactable = true;
        }
}

void LevelResultPanel::EnableLevelResult(AchievementPanel* display, EventType eventType)
{
    StopCoroutine(routine);
    // A close still waiting from the last result would otherwise hide this one when its time ran
    // out.
    StopCoroutine(closeRoutine);
    isPressedButton = false;
    SetActive(levelCollectPanel, false);
    SetActive(levelScorePanel, false);
    SetActive(reachedScorePanel, false);
    SetActive(levelGameOverCaption, false);
    SetActive(rewardText ? rewardText->GetNode() : nullptr, false);
    HideButtons();
    // Without the managers or a display the panel is not opened, but its parts have been reset
    // already.
    if (!FrameWork::GameManager::IsExist() || !FrameWork::UserDataManager::IsExist() || !display) return;

    isCleared = display->IsAchievementCompleted();
    // The caller sets the reward before this call. It is kept only if the display agrees that the
    // mission was completed.
    if (!isCleared) reward.reset();
    // Emptied so that skipping a score result does not draw the slots of an earlier collect
    // result.
    shownRemaining.clear();
    if (btnSkip) btnSkip->GetNode()->SetActive(true);
    SetActive(gameClearTitle, isCleared);
    SetActive(gameOverTitle, !isCleared);
    SetActive(levelGameOverCaption, !isCleared);
    if (canvasGroup) canvasGroup->Alpha = 1.0f;
    node().SetActive(true);
    Support::PushClosable(&node());
    // At most one prompt follows a clear. The rate panel is pushed after the result, so it lies
    // above it among the closables. Notifications are asked about only while no choice is stored.
    if (isCleared && eventType == EventType::AppRating && ratePanel) {
        FrameWork::GameManager::Instance()->IsRatePanelEnabled = true;
        ratePanel->EnablePanel();
        Support::PushClosable(&ratePanel->node());
    } else if (isCleared && eventType == EventType::NotificationEnable && FrameWork::NotificationManager::IsExist() &&
               !Platform::Engine::Current().Preferences().HasKey(
                   Defines::DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED)) {
        FrameWork::NotificationManager::Instance()->EnableNotificationRoutine({});
    }

    if (display->AchievementType == AchievementType::ScoreReached) {
        routine = StartCoroutine(ScoreAsync(display->TargetScore, display->CurrentScore));
    } else if (display->AchievementType == AchievementType::Collect) {
        std::vector<int> remaining;
        const auto active = display->GetActiveSlots();
        // Stops at the panel's own slots, so CollectAsync can index them by position without a
        // check. For each, a target of 12 with 9 collected leaves 3, and with 15 collected leaves
        // 0, not -3.
        for (size_t k = 0; k < active.size() && k < slots.size(); ++k) {
            const CollectSlot* slot = active[k];
            remaining.push_back(std::max(0, slot->TargetCollectCount - slot->CurrentCollectCount));
            const Slot& view = slots[k];
            if (view.image)
                view.image->Sprite =
                    display->slotViews[k].targetImage ? display->slotViews[k].targetImage->Sprite : nullptr;
        }
        routine = StartCoroutine(CollectAsync(std::move(remaining)));
    }
}

// Fills the bar, pops the badge and reward on a clear, then brings up the buttons. The two numbers
// are stored first, for ShowFinalState to use if the player skips.
Platform::Routine LevelResultPanel::ScoreAsync(int target, int reached)
{
    shownTarget = target;
    shownReached = reached;
    SetActive(levelScorePanel, true);
    if (targetText) targetText->SetText(std::to_string(target));
    if (scoreText) scoreText->SetText("0");
    if (scoreFill) scoreFill->SetFillAmount(0.0f);
    // Reaching 350 of 500 fills 0.7 of the bar, and 800 of 500 fills it whole. A target of 0 or
    // less counts as reached, which also avoids dividing by zero.
    const float ratio =
        target > 0 ? std::clamp(static_cast<float>(reached) / static_cast<float>(target), 0.0f, 1.0f) : 1.0f;
    if (scoreFill) Tween::Fill(scoreFill, ratio, ScoreSlideSeconds);
    // Only the bar moves; the number is final at once. It is held to the target, so 800 of 500
    // reads 500.
    if (scoreText) scoreText->SetText(std::to_string(std::clamp(reached, 0, std::max(target, 0))));
    if (reachedScoreText) reachedScoreText->SetText(std::to_string(target));
    // Has to follow the texts above, because it measures them as they are now.
    LayoutScoreRow();
    co_await Platform::WaitForSeconds(ScoreSlideSeconds);
    if (isCleared) {
        Support::PlaySound(SoundKey::Break_Ice);
        Tween::DelayedCall(0.5f, [] { Support::PlaySound(SoundKey::Score_Rotate); });
        Tween::DelayedCall(1.0f, [] { Support::PlaySound(SoundKey::Rocket_Explosion); });
        if (reachedScorePanel) {
            reachedScorePanel->SetLocalScale(0.0f);
            reachedScorePanel->SetActive(true);
            // The delay leaves out the tween's own 0.35 s, so the badge reaches full size exactly
            // ReachedPopSeconds after the bar's wait ends.
            Tween::Scale(reachedScorePanel, 1.0f, 0.35f)
                .SetEase(Platform::Ease::OutBack)
                .SetDelay(ReachedPopSeconds - 0.35f);
        }
        ShowReward(true);
    }
    co_await Platform::WaitForSeconds(isCleared ? ScoreClearedButtonsSeconds : ScoreFailedButtonsSeconds);
    ShowButtons();
}

void LevelResultPanel::LayoutScoreRow()
{
    // The score sits at the bar's left end, the target at its right end, the
    // badge between them: each as wide as its text is drawn, so none covers
    // another whatever the numbers and the language.
    const auto width = [](const Platform::Text* text) { return text ? Platform::TextMeasure::Size(*text).x : 0.0f; };
    // Both labels take the wider of the two widths, which keeps the space between them centred on
    // 0, where the badge stands.
    const float labels = std::max(width(scoreText), width(targetText));
    const auto place = [](Platform::Text* text, float left, float right, Platform::TextAlignment alignment) {
        if (!text) return;
        Platform::Node* n = text->GetNode();
        n->SetAnchoredPosition({(left + right) * 0.5f, n->AnchoredPosition().y});
        n->SetSizeDelta({right - left, n->SizeDelta().y});
        text->Alignment = alignment;
    };
    const float labelEnd = -ScoreRowHalfWidth + labels;
    place(scoreText, -ScoreRowHalfWidth, labelEnd, Platform::TextAlignment::MiddleLeft);
    place(targetText, -labelEnd, ScoreRowHalfWidth, Platform::TextAlignment::MiddleRight);
    if (!reachedScorePanel) return;
    // As an example, a half width of 250 with labels of 100 puts the score at -250 to -150 and the
    // target at 150 to 250. A gap of 10 on each side then leaves the badge 2 * (150 - 10) = 280.
    const float room = 2.0f * (-labelEnd - ScoreLabelGap);
    const float badge = std::clamp(width(reachedScoreText) + 2.0f * BadgePadding, MinBadgeWidth, std::max(room, 0.0f));
    reachedScorePanel->SetSizeDelta({badge, reachedScorePanel->SizeDelta().y});
    if (reachedScoreBadge)
        reachedScoreBadge->GetNode()->SetSizeDelta({badge, reachedScoreBadge->GetNode()->SizeDelta().y});
    if (reachedScoreText)
        reachedScoreText->GetNode()->SetSizeDelta(
            {std::max(badge - BadgePadding, 0.0f), reachedScoreText->GetNode()->SizeDelta().y});
}

// Lays out all slots first, then reveals their outcomes one step at a time. The values are copied
// to shownRemaining for a skip.
Platform::Routine LevelResultPanel::CollectAsync(std::vector<int> remaining)
{
    shownRemaining = remaining;
    SetActive(levelCollectPanel, true);
    // An earlier result may have used more slots than this one.
    for (const Slot& slot : slots) SetActive(slot.root, false);
    const size_t n = remaining.size();
    for (size_t k = 0; k < n; ++k) {
        const Slot& slot = slots[k];
        if (!slot.root) continue;
        // Up to four slots stand 130 apart, so three are at -130, 0 and 130. More share 520: five
        // stand 104 apart at scale 0.8, from -208 to 208.
        slot.root->SetAnchoredPosition({(static_cast<float>(k) - (static_cast<float>(n) - 1) * 0.5f) *
                                            (n <= 4 ? 130.0f : 520.0f / static_cast<float>(n)),
                                        slot.root->AnchoredPosition().y});
        slot.root->SetLocalScale(n <= 4 ? 1.0f : 4.0f / static_cast<float>(n));
        SetActive(slot.check ? slot.check->GetNode() : nullptr, false);
        SetActive(slot.countText ? slot.countText->GetNode() : nullptr, false);
        slot.root->SetActive(true);
    }
    for (size_t k = 0; k < n; ++k) {
        co_await Platform::WaitForSeconds(SlotStepSeconds);
        const Slot& slot = slots[k];
        // A finished slot gets its check and a sound. An unfinished one shows how many are still
        // missing.
        if (remaining[k] < 1) {
            SetActive(slot.check ? slot.check->GetNode() : nullptr, true);
            Support::PlaySound(SoundKey::Result_Collected_Gears);
        } else if (slot.countText) {
            slot.countText->SetText(std::to_string(remaining[k]));
            slot.countText->GetNode()->SetActive(true);
        }
    }
    ShowReward(true);
    co_await Platform::WaitForSeconds(CollectButtonsBaseSeconds);
    ShowButtons();
}

// Does nothing unless the level was cleared and a reward was given. The text keeps its own copy of
// the reward, so resetting the member later does not affect it.
void LevelResultPanel::ShowReward(bool animated)
{
    if (!rewardText || !isCleared || !reward) return;
    UiBuilder::SetComposedText(rewardText, [r = *reward] {
        return UIStrings::Format("journey_reward_piece", std::to_string(r.piece), std::to_string(r.pieces)) + "\n" +
               UIStrings::Format("journey_level_best", std::to_string(r.levelBest));
    });
    Platform::Node* n = rewardText->GetNode();
    // Stops a pop that is still delayed or running, which would otherwise go on changing the scale
    // after a skip.
    Tween::Kill(n);
    n->SetActive(true);
    if (!animated) {
        n->SetLocalScale(1.0f);
        return;
    }
    n->SetLocalScale(0.0f);
    Tween::Scale(n, 1.0f, 0.35f).SetEase(Platform::Ease::OutBack).SetDelay(ReachedPopSeconds - 0.35f);
}

// Ignored when no sequence is running or the buttons are already up, so they cannot pop in twice.
void LevelResultPanel::SkipToEnd()
{
    if (!routine.IsRunning() || buttonsShown) return;
    StopCoroutine(routine);
    routine = {};
    ShowFinalState();
    ShowButtons();
}

// Draws the end of whichever sequence was stopped. An active score panel marks a score result,
// whose shownRemaining is empty, so the slot loop then has nothing to do.
void LevelResultPanel::ShowFinalState()
{
    if (levelScorePanel && levelScorePanel->ActiveSelf()) {
        const float ratio =
            shownTarget > 0 ? std::clamp(static_cast<float>(shownReached) / static_cast<float>(shownTarget), 0.0f, 1.0f)
                            : 1.0f;
        if (scoreFill) {
            // The tween goes before the value is set, or it would pull the bar back to where it
            // was.
            Tween::Kill(scoreFill);
            scoreFill->SetFillAmount(ratio);
        }
        if (isCleared && reachedScorePanel) {
            Tween::Kill(reachedScorePanel);
            reachedScorePanel->SetLocalScale(1.0f);
            reachedScorePanel->SetActive(true);
        }
    }
    for (size_t k = 0; k < shownRemaining.size() && k < slots.size(); ++k) {
        const Slot& slot = slots[k];
        SetActive(slot.check ? slot.check->GetNode() : nullptr, shownRemaining[k] < 1);
        if (slot.countText && shownRemaining[k] >= 1) {
            slot.countText->SetText(std::to_string(shownRemaining[k]));
            slot.countText->GetNode()->SetActive(true);
        }
    }
    ShowReward(false);
}

void LevelResultPanel::ShowButtons()
{
    // Only a recorded attempt can be watched.
    const IGameSceneUIContext* context = IGameSceneUIContext::Inst;
    const bool watchable = ResultPanel::WatchReplay && context && !context->LastReplayFile().empty();
    // The list holds null for a button that should stay hidden, and the loop skips it. Scale is
    // zeroed before a button is activated, so it does not flash at full size before its pop.
    for (Platform::Button* b :
         {isCleared ? btnLevelNext : btnLevelRetry, btnReturnToMain, watchable ? btnWatch : nullptr}) {
        if (!b) continue;
        Platform::Node* n = b->GetNode();
        n->SetLocalScale(0.0f);
        n->SetActive(true);
        Tween::Scale(n, 1.0f, ButtonPopSeconds).SetEase(Platform::Ease::OutBack);
    }
    buttonsShown = true;
    if (btnSkip) btnSkip->GetNode()->SetActive(false);
    Support::PlaySound(SoundKey::Result_Buttons_Appear);
    Support::UnlockBackButton();
}

void LevelResultPanel::OnButtonLevelNext()
{
    if (isPressedButton || !buttonsShown) return;
    Support::PlaySound(SoundKey::Button_0);
    // Leaves before isPressedButton is set, so the press can be tried again.
    if (!FrameWork::UserDataManager::IsExist() || !IGameSceneUIContext::Inst) return;
    if (FrameWork::UserDataManager::Instance()->IsAllLevelClearedThisSeason()) {
        // The season is complete: its celebration waits on the main menu.
        isPressedButton = true;
        closeRoutine = StartCoroutine(CloseAsync());
        return;
    }
    isPressedButton = true;
    // The new game starts in the same scene, so the panel closes at once and takes back the
    // closable entry that EnableLevelResult pushed. The back button stays locked here; ShowButtons
    // unlocks it at the next result.
    IGameSceneUIContext::Inst->OnStartNewGame(false);
    Support::PopClosable();
    node().SetActive(false);
    Support::LockBackButton();
}

// Does not set isPressedButton, so watching a replay does not use up the one press that leaves the
// panel.
void LevelResultPanel::OnButtonWatch()
{
    const IGameSceneUIContext* context = IGameSceneUIContext::Inst;
    if (!buttonsShown || !context || !ResultPanel::WatchReplay || context->LastReplayFile().empty()) return;
    Support::PlaySound(SoundKey::Button_1);
    ResultPanel::WatchReplay(context->LastReplayFile());
}

void LevelResultPanel::OnButtonReturnToMain()
{
    if (isPressedButton || !buttonsShown) return;
    isPressedButton = true;
    Support::PlaySound(SoundKey::Button_1);
    closeRoutine = StartCoroutine(CloseAsync());
}

// Blocks further input, asks for the scene change, and keeps the panel up for CloseSeconds so it
// still covers the game meanwhile. The buttons respond again before the panel is hidden, ready for
// its next use.
Platform::Routine LevelResultPanel::CloseAsync()
{
    Support::LockBackButton();
    for (Platform::Button* b : {btnLevelNext, btnLevelRetry, btnReturnToMain})
        if (b) b->Interactable = false;
    if (IGameSceneUIContext::Inst) IGameSceneUIContext::Inst->ChangeSceneToMain();
    co_await Platform::WaitForSeconds(CloseSeconds);
    for (Platform::Button* b : {btnLevelNext, btnLevelRetry, btnReturnToMain})
        if (b) b->Interactable = true;
    node().SetActive(false);
}

// Goes through the home button's own checks, so back does nothing until the buttons are up or once
// a press has been taken.
void LevelResultPanel::OnPressedBackButton() { OnButtonReturnToMain(); }

// However the panel was closed, it accepts a press the next time it is shown.
void LevelResultPanel::OnDisable() { isPressedButton = false; }

} // namespace DrennGames::UI
