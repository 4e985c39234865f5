/*
 * Records HUD calls as plain values that a driver can read back, and uses coroutines only for the
 * no-space banner and the classic result. Pop-ups share one list in call order, whatever their
 * kind.
 */
#include "UI/HeadlessGameSceneUI.h"

#include "Platform/Engine.h"

namespace DrennGames::UI {

void HeadlessGameSceneUI::IncrementCurrentScore(int /*previousScore*/, int currentScore, bool isUpdateBestScore)
{
    // No count-up to watch here: the final value is shown at once.
    CurrentScoreText = currentScore;
    // The caller's flag decides alone; the score is not compared with the stored best.
    if (isUpdateBestScore) BestScoreText = currentScore;
}

void HeadlessGameSceneUI::PlayFloatingTextAsync(int lineClearScore, int comboScore, Platform::Vector2, float)
{
    // Without a line score nothing is recorded, even when comboScore is above zero.
    if (lineClearScore > 0)
        Popups.push_back("points:" + std::to_string(lineClearScore) + "+" + std::to_string(comboScore));
}

void HeadlessGameSceneUI::ChangeThemeUI(bool, const std::vector<Block*>&) { ++Theme; }

void HeadlessGameSceneUI::ChangeThemeToOrigin(const std::vector<Block*>&, bool) { Theme = 0; }

void HeadlessGameSceneUI::PlayComboCountImage(int currentComboCount, Platform::Vector2)
{
    if (currentComboCount > 0) Popups.push_back("combo:" + std::to_string(currentComboCount));
}

void HeadlessGameSceneUI::PlayMatchLineImageTween(int matchLineCount, Platform::Vector2)
{
    if (matchLineCount > 0) Popups.push_back("lines:" + std::to_string(matchLineCount));
}

void HeadlessGameSceneUI::EnableNoSpaceLeftPanelAsync(float delaySeconds, float duration)
{
    // Stopping the earlier routine keeps its pending hide step from cutting the new banner short.
    if (noSpaceRoutine.IsRunning()) StopCoroutine(noSpaceRoutine);
    noSpaceRoutine = StartCoroutine(NoSpaceLeftAsync(delaySeconds, duration));
}

void HeadlessGameSceneUI::EnableClassicModeResultPanelAsync(int currentScore, int currentBestScore, float delaySeconds)
{
    // A newer request replaces one still waiting, so the replaced one never writes LastResult.
    if (resultRoutine.IsRunning()) StopCoroutine(resultRoutine);
    resultRoutine = StartCoroutine(ResultAsync(currentScore, currentBestScore, delaySeconds));
}

Platform::Routine HeadlessGameSceneUI::NoSpaceLeftAsync(float delaySeconds, float duration)
{
    co_await Platform::WaitForSeconds(delaySeconds);
    IsNoSpaceLeftShown = true;
    co_await Platform::WaitForSeconds(duration);
    IsNoSpaceLeftShown = false;
}

Platform::Routine HeadlessGameSceneUI::ResultAsync(int score, int best, float delaySeconds)
{
    co_await Platform::WaitForSeconds(delaySeconds);
    LastResult.IsShown = true;
    LastResult.Score = score;
    LastResult.BestScoreBefore = best;
    // Equalling the best is not a record: 3120 against 3120 gives false.
    LastResult.IsNewRecord = score > best;
    // Read after the wait, so the time includes the delay.
    LastResult.ShownAt = Platform::Engine::Current().Time().time;
}

} // namespace DrennGames::UI
