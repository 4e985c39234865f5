#pragma once
// CurveRules: the journey's target curve and where measured levels miss it.
// The rules are ClearCurve's (src/Rules/ClearCurve.h), judged on the casual
// and careful bots' clear rates within their 95 % Wilson intervals; here
// they become each level's targets and misses for the balance page:
//   casual: a season's first three levels 90-100 %, its finale 30-55 %,
//     every other level 25-100 % with the rate the tuner aims at beside it;
//   careful: 10-100 % (it clears every level one attempt in ten);
//   any other bot: no target.
// JudgeCurve sees every season at once, so a rule may compare a level with
// its neighbours or a season with the others.
#include <array>
#include <string>
#include <vector>

#include "Rules/ClearCurve.h"
#include "Simulation/ReportFigures.h"

namespace DrennGames::Simulation {

// The target of `bot` at `level`; `finale`: the season's last level.
LevelTarget TargetOf(const LevelData& level, const std::string& bot, bool finale);

// What the rules say of the journey as a whole.
struct CurveSummary {
    std::array<int, CurveRuleCount> Broken{}; // per rule, how often it is broken
    std::vector<std::string> JourneyMisses;   // rules over seasons or the whole journey
    bool CarefulMeasured = false;             // the careful bot's rules (and Spearman) were judged
    double Spearman = 0.0;                    // casual against careful over the levels
    // The rules judged (the careful bot's two only when it played) and how many hold.
    int Rules() const;
    int RulesHeld() const;
};

// Sets every level's Targets (one per bot of `bots`) and Misses. A level's
// Bots must be in the order of `bots`. The casual bot's rules need a bot
// named "casual"; the careful bot's are judged when one named "careful" played.
CurveSummary JudgeCurve(std::vector<SeasonFigures>& seasons, const std::vector<ReportBot>& bots);

} // namespace DrennGames::Simulation
