#pragma once
// The ranges a saved value may take and still be played. Anything read from
// storage is brought into them (RecordRepair), and the counters that grow
// during play stop at their cap instead of overflowing.
#include <algorithm>
#include <climits>

namespace DrennGames::RecordLimits {

// Shown in full on the HUD and on the result panel.
inline constexpr int MaxScore = 999'999'999;
// Moves, waves, combo and failure counters: far beyond any real round.
inline constexpr int MaxCounter = 100'000'000;
// A combo lasts this many placements without a clear (GamePlay::maxComboDurationCount).
inline constexpr int MaxComboDuration = 3;
// One revive per round.
inline constexpr int MaxReviveCount = 1;
inline constexpr int TraySlotCount = 3;
// A lemon box holds four lemons and is gone with the last.
inline constexpr int MaxLemonCount = 4;
// The spawner's set types (None .. MatchZeroDeathBlockSet) and tiers (Starter .. SuperHell3).
inline constexpr int MaxDynamicSetType = 5;
inline constexpr int MinSpawnTier = 1;
inline constexpr int MaxSpawnTier = 8;
inline constexpr int MaxSeason = 9999;
inline constexpr int MaxLevel = 9999;

// a + b, held inside [0, cap]; never overflows, whatever the inputs.
constexpr int SaturatingAdd(int a, int b, int cap)
{
    const long long sum = static_cast<long long>(a) + static_cast<long long>(b);
    return static_cast<int>(std::clamp<long long>(sum, 0, cap));
}

} // namespace DrennGames::RecordLimits
