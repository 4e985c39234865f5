#pragma once
// GameEffectController: the board's feedback effects that are not tied to a
// cell: the combo began / updated / ended effects and the five tiers of the
// clearing effect. Classic mode switches the combo effects on, journey mode
// leaves them off. The artwork hangs on OnEffectPlayed (and the HUD), so the
// rules only say which effect plays.
#include <string>
#include <vector>

#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Vector.h"

namespace DrennGames {

class GameEffectController : public Platform::Cloneable<GameEffectController> {
public:
    static constexpr const char* ComboBegan = "combo_began";
    static constexpr const char* ComboUpdated = "combo_updated";
    static constexpr const char* ComboEnded = "combo_ended";

    bool IsComboEffectsActive() const { return comboEffectsActive; }
    void SetComboEffectsActive(bool active) { comboEffectsActive = active; }
    // Game over: the combo effects stop and stay off until switched on again.
    void StopComboEffects();

    void SetLineVfxPositions(std::vector<Platform::Vector2> rows, std::vector<Platform::Vector2> columns);
    const std::vector<Platform::Vector2>& RowVfxPositions() const { return rowVfxPositions; }
    const std::vector<Platform::Vector2>& ColumnVfxPositions() const { return columnVfxPositions; }

    void PlayComboBeganEffect() { PlayCombo(ComboBegan); }
    void PlayComboUpdatedEffect() { PlayCombo(ComboUpdated); }
    void PlayComboEndedEffect() { PlayCombo(ComboEnded); }
    // tier 0..4 for combo counts 0-4, 5-9, 10-14, 15-19, 20 and more.
    void PlayMatchEffect(int tier);
    static std::string MatchEffectName(int tier) { return "match_tier_" + std::to_string(tier); }

    // The name of every effect that played, in order.
    Platform::Event<const std::string&> OnEffectPlayed;

private:
    void PlayCombo(const char* name);

    bool comboEffectsActive = false;
    std::vector<Platform::Vector2> rowVfxPositions;
    std::vector<Platform::Vector2> columnVfxPositions;
};

} // namespace DrennGames
