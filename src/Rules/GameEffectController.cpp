/*
 * Reports the board's feedback effects by name through OnEffectPlayed; combo names go out only
 * while the combo switch is on, whereas the clearing effect has no such gate.
 */
#include "Rules/GameEffectController.h"

namespace DrennGames {

void GameEffectController::StopComboEffects() { comboEffectsActive = false; }

void GameEffectController::SetLineVfxPositions(std::vector<Platform::Vector2> rows,
                                               std::vector<Platform::Vector2> columns)
{
    rowVfxPositions = std::move(rows);
    columnVfxPositions = std::move(columns);
}

void GameEffectController::PlayMatchEffect(int tier) { OnEffectPlayed.Invoke(MatchEffectName(tier)); }

void GameEffectController::PlayCombo(const char* name)
{
    if (!comboEffectsActive) return;
    OnEffectPlayed.Invoke(name);
}

} // namespace DrennGames
