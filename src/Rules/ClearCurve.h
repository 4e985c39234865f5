#pragma once
// ClearCurve: the difficulty curve a journey season is held to, judged on
// measured clear rates with their 95 % Wilson intervals, so that a level is
// only called off the curve when the attempts say so:
//   - a level is "clearly easier" than another when its interval lies wholly
//     above the other's;
//   - every season's first three levels reach 90 % (the interval's top);
//   - inside an arc of five levels none is clearly easier than the one
//     before it, and none of the first four is clearly harder than the fifth;
//   - nothing in a season is clearly harder than its finale, whose interval
//     meets 30-55 %; no interval lies wholly below 25 %;
//   - season 1's mean clear rate is at least 8 points above the last's;
//   - the careful bot clears every level at least one attempt in ten (the
//     interval's top), and ranks the levels alike (Spearman >= 0.7).
// The balance page, the tuner and the editor's difficulty panel read these.
#include <array>
#include <string>
#include <vector>

namespace DrennGames {

// The rules above, each counted apart so a page can say which hold.
enum class CurveRule {
    Openers,       // the first three levels reach 90 %
    ArcRises,      // no level clearly easier than the one before it in its arc
    ArcPeak,       // none of an arc's first four clearly harder than its fifth
    FinaleHardest, // nothing clearly harder than the season's finale
    FinaleBand,    // the finale's interval meets 30-55 %
    Floor,         // no interval wholly under 25 %
    SeasonDrop,    // season 1's mean 8 points above the last's
    CarefulClears, // the careful bot clears every level one attempt in ten
    BotsAgree,     // Spearman of the two bots' rates >= 0.7
    Count
};
inline constexpr size_t CurveRuleCount = static_cast<size_t>(CurveRule::Count);

struct ClearInterval {
    double Low = 0.0;
    double High = 1.0;
};

struct MeasuredLevel {
    int Season = 0;
    int Level = 0; // 1..20 inside the season
    int CasualAttempts = 0;
    int CasualCleared = 0;
    int CarefulAttempts = 0; // 0: not measured, its rules are skipped
    int CarefulCleared = 0;
};

struct CurveVerdict {
    // One list per measured level, in the order given; empty when it holds.
    std::vector<std::vector<std::string>> LevelMisses;
    // Rules over seasons or the whole journey.
    std::vector<std::string> JourneyMisses;
    double SpearmanCasualCareful = 0.0;
    bool CarefulMeasured = false; // the careful bot's rules were judged
    // How many times each rule is broken (levels for a level's rule, 0 or 1 otherwise).
    std::array<int, CurveRuleCount> Broken{};
    bool Holds() const;
};

class ClearCurve {
public:
    static constexpr int ArcLength = 5;
    static constexpr int OpeningLevels = 3;
    static constexpr double OpeningRate = 0.90;
    static constexpr double FinaleLow = 0.30;
    static constexpr double FinaleHigh = 0.55;
    static constexpr double Floor = 0.25;
    static constexpr double SeasonDrop = 0.08;
    static constexpr double CarefulRate = 0.10;
    static constexpr double MinSpearman = 0.7;

    // The 95 % Wilson score interval of cleared out of attempts (0..1 each end).
    static ClearInterval Wilson(int cleared, int attempts);
    static bool ClearlyEasier(const ClearInterval& a, const ClearInterval& b) { return a.Low > b.High; }

    // The casual rate the tuner aims a level at: arcs falling to a peak, each
    // arc and season a little harder, the finale the season's hardest.
    static double CasualTarget(int season, int level);

    // Spearman rank correlation (ties share their mean rank); 0 for fewer than two values.
    static double Spearman(const std::vector<double>& a, const std::vector<double>& b);

    // The rule in a few words ("the first three levels reach 90 %").
    static std::string RuleText(CurveRule rule);

    // Every rule above over the levels given (a season's levels found by number).
    static CurveVerdict Judge(const std::vector<MeasuredLevel>& levels);
};

} // namespace DrennGames
