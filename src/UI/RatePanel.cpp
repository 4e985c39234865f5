/*
 * Drives the rating prompt through its pages, with one number, selectedRateCount, deciding the
 * route. EnablePanel resets the pages and stars, a star press stores the count and reveals the
 * rate button, and OnButtonRate then either opens the comment page or follows the review link and
 * closes. Submit is the step from the comment page to the thanks page.
 */
#include "UI/RatePanel.h"

#include "Managers/AnalyticsManager.h"
#include "Managers/GameManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/Engine.h"
#include "UI/LinkSettings.h"
#include "UI/TextField.h"
#include "UI/UISupport.h"

namespace DrennGames::UI {

using Defines::SoundKey;

using Support::SetActive;

void RatePanel::EnablePanel()
{
    node().SetActive(true);
    SetActive(ratePanelRectTr, true);
    SetActive(rateInputPanelRectTr, false);
    SetActive(thanksPanelRectTr, false);
    if (btnRate) btnRate->node().SetActive(false);
    selectedRateCount = 0;
    DrawStars();
    Support::PushClosable(&node());
}

void RatePanel::DisablePanel()
{
    // The guard keeps a second close from popping a stack entry that belongs to another panel.
    if (!node().ActiveSelf()) return;
    node().SetActive(false);
    Support::PopClosable();
}

void RatePanel::OnButtonSetRateCount(int rateCount)
{
    Support::PlaySound(SoundKey::Button_0);
    // Clamped to 0..MAX_RATE_COUNT: 7 becomes 5 and -1 becomes 0, which OnButtonRate ignores.
    selectedRateCount = rateCount < 0 ? 0 : rateCount > MAX_RATE_COUNT ? MAX_RATE_COUNT : rateCount;
    DrawStars();
    if (btnRate) btnRate->node().SetActive(true);
}

void RatePanel::OnButtonRate()
{
    if (selectedRateCount <= 0) return;
    // Marked before the branch, so a low rating counts as rated even if no comment follows.
    if (FrameWork::UserDataManager::IsExist()) FrameWork::UserDataManager::Instance()->UpdateUserIsRated();
    if (selectedRateCount < MAX_RATE_COUNT) {
        SetActive(ratePanelRectTr, false);
        SetActive(rateInputPanelRectTr, true);
        return;
    }
    if (FrameWork::GameManager::IsExist()) FrameWork::GameManager::Instance()->IsEnablePausePanel = false;
    LinkSettings::Open(node().GetEngine().App(), ReviewURL.empty() ? LinkSettings::Current().ReviewURL : ReviewURL);
    DisablePanel();
}

void RatePanel::Submit()
{
    if (commentField) {
        if (FrameWork::AnalyticsManager::IsExist())
            FrameWork::AnalyticsManager::Instance()->LogEvent(
                "rate_comment", {{"rating", std::to_string(selectedRateCount)}, {"comment", commentField->Value()}});
        // Cleared after logging, so the next opening starts with an empty field.
        commentField->SetValue({});
    }
    SetActive(rateInputPanelRectTr, false);
    SetActive(thanksPanelRectTr, true);
}

void RatePanel::DrawStars()
{
    for (int i = 0; i < MAX_RATE_COUNT; ++i)
        if (Platform::Image* star = starImages[static_cast<size_t>(i)])
            star->Sprite = i < selectedRateCount ? enabledSprite : disabledSprite;
}

} // namespace DrennGames::UI
