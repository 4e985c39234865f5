/*
 * Passes the scene controller's calls on to one HUD object and keeps no state besides that
 * pointer. A null HUD turns each call into a no-op, so the controller can run without a display.
 * Calls that carry a point widen it from two to three coordinates on the way. The two revive calls
 * go past the HUD to its revive panel, which has its own null check.
 */
#include "UI/GamePlayUIAdapter.h"

#include "UI/GamePlayUI.h"
#include "UI/RevivePanel.h"

namespace DrennGames::UI {

namespace {
// Copies x and y without scaling and sets z to 0, so {1.5, -2} becomes {1.5, -2, 0}; the points
// must therefore already be in world units.
Platform::Vector3 World(Platform::Vector2 p) { return {p.x, p.y, 0.0f}; }
} // namespace

void GamePlayUIAdapter::Initialize()
{
    if (hud) hud->Initialize();
}
void GamePlayUIAdapter::SetCurrentScoreText(int score)
{
    if (hud) hud->SetCurrentScoreText(score);
}
void GamePlayUIAdapter::SetBestScoreText(int score)
{
    if (hud) hud->SetBestScoreText(score);
}
void GamePlayUIAdapter::IncrementCurrentScore(int previousScore, int currentScore, bool isUpdateBestScore)
{
    if (hud) hud->IncrementCurrentScore(previousScore, currentScore, isUpdateBestScore);
}
void GamePlayUIAdapter::PlayFloatingTextAsync(int lineClearScore, int comboScore, Platform::Vector2 position,
                                              float delayTime)
{
    if (hud) hud->PlayFloatingTextAsync(lineClearScore, comboScore, World(position), delayTime);
}
void GamePlayUIAdapter::SetComboCountText(int count)
{
    if (hud) hud->SetComboCountText(count);
}
void GamePlayUIAdapter::SetComboImages(int current, int max, bool isTweenFillAmount)
{
    if (hud) hud->SetComboImages(current, max, isTweenFillAmount);
}
void GamePlayUIAdapter::ClearComboImages()
{
    if (hud) hud->ClearComboImages();
}
void GamePlayUIAdapter::ChangeThemeUI(bool isPlayGlare, const std::vector<Block*>& cells)
{
    if (hud) hud->ChangeThemeUI(isPlayGlare, cells);
}
void GamePlayUIAdapter::ChangeThemeToOrigin(const std::vector<Block*>& cells, bool isPlayWithParticle)
{
    if (hud) hud->ChangeThemeToOrigin(cells, isPlayWithParticle);
}
void GamePlayUIAdapter::PlayComboCountImage(int currentComboCount, Platform::Vector2 position)
{
    if (hud) hud->PlayComboCountImage(currentComboCount, World(position));
}
void GamePlayUIAdapter::PlayMatchLineImageTween(int matchLineCount, Platform::Vector2 position)
{
    if (hud) hud->PlayMatchLineImageTween(matchLineCount, World(position));
}
void GamePlayUIAdapter::EnableNoSpaceLeftPanelAsync(float delaySeconds, float duration)
{
    // Goes to the HUD method that returns a routine handle, not to the one with this method's own
    // name, which returns a Routine object. The handle is dropped here, so a caller of this
    // interface gets nothing to wait on or to stop.
    if (hud) hud->ActiveNoSpaceLeftPanelAsync(delaySeconds, duration);
}
void GamePlayUIAdapter::EnableClassicModeResultPanelAsync(int currentScore, int currentBestScore, float delaySeconds)
{
    if (hud) hud->EnableClassicModeResultPanelAsync(currentScore, currentBestScore, delaySeconds);
}
void GamePlayUIAdapter::ReviveProcessAsync()
{
    if (hud && hud->revivePanel) hud->revivePanel->ReviveProcessAsync();
}
void GamePlayUIAdapter::CloseRevivePanel()
{
    if (hud && hud->revivePanel) hud->revivePanel->Close();
}
void GamePlayUIAdapter::ActivePausePanelOnApplicationPaused()
{
    if (hud) hud->ActivePausePanelOnApplicationPaused();
}
void GamePlayUIAdapter::OnButtonClosePausePanel()
{
    if (hud) hud->OnButtonClosePausePanel();
}
void GamePlayUIAdapter::ActiveQuitPanel()
{
    if (hud) hud->ActiveQuitPanel();
}

} // namespace DrennGames::UI
