#pragma once
// CurveRules: the journey's target curve and where measured levels miss it.
// Every rule the balance page judges by lives here, so the curve changes in
// one place. Today's curve, on the clear rates measured:
//   casual: a season's first two levels 90 % or more; every fifth level a
//     peak at 35-60 %; no level under 25 %;
//   greedy: fails at most one attempt in ten (90 % or more);
//   any other bot: no target.
// JudgeCurve sees every season at once, so a rule may compare a level with
// its neighbours or a season with the others.
#include <string>
#include <vector>

#include "Simulation/ReportFigures.h"

namespace DrennGames::Simulation {

// The target of `bot` at `level`.
LevelTarget TargetOf(const LevelData& level, const std::string& bot);

// Sets every level's Targets (one per bot of `bots`) and Misses. A level's
// Bots must be in the order of `bots`.
void JudgeCurve(std::vector<SeasonFigures>& seasons, const std::vector<ReportBot>& bots);

// The target band the season charts shade for the casual bot: its peaks.
inline constexpr double PeakLow = 35.0;
inline constexpr double PeakHigh = 60.0;
inline constexpr double OpenerLow = 90.0;
inline constexpr double Floor = 25.0;

} // namespace DrennGames::Simulation
