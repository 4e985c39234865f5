/*
 * Sets each level's target clear rate per bot and judges measured rates against the ClearCurve
 * rules. JudgeCurve writes targets and misses back into the seasons it is given and returns the
 * summary, whose Rules and RulesHeld then count only what could be judged.
 */
#include "Simulation/CurveRules.h"

#include <cmath>
#include <cstdio>

namespace DrennGames::Simulation {

namespace {

// %g drops trailing zeros, so 85.0 prints as 85 and 62.5 stays; its longest output fits the
// buffer.
std::string Percent(double value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Two rules need the careful bot's figures; without them they count neither as held nor as rules.
bool Judged(CurveRule rule, bool carefulMeasured)
{
    return carefulMeasured || (rule != CurveRule::CarefulClears && rule != CurveRule::BotsAgree);
}

} // namespace

// A negative Aim means none is set. Only the aim is rounded: 60, 100 and 71.6 give "60-100 aim
// 72".
std::string LevelTarget::Text() const
{
    if (IsAny()) return "any";
    std::string text = Percent(Low) + "-" + Percent(High);
    if (Aim >= 0.0) text += " aim " + Percent(std::round(Aim));
    return text;
}

// Turns the curve's fractions into percent. The opening test comes first, so a finale among the
// opening levels keeps the opening target.
LevelTarget TargetOf(const LevelData& level, const std::string& bot, bool finale)
{
    if (bot == "casual") {
        if (level.LevelNumber <= ClearCurve::OpeningLevels) return {100.0 * ClearCurve::OpeningRate, 100.0};
        if (finale) return {100.0 * ClearCurve::FinaleLow, 100.0 * ClearCurve::FinaleHigh};
        return {100.0 * ClearCurve::Floor, 100.0,
                100.0 * ClearCurve::CasualTarget(level.SeasonNumber, level.LevelNumber)};
    }
    if (bot == "careful") return {100.0 * ClearCurve::CarefulRate, 100.0};
    return {};
}

int CurveSummary::Rules() const
{
    int rules = 0;
    for (size_t r = 0; r < CurveRuleCount; ++r) rules += Judged(static_cast<CurveRule>(r), CarefulMeasured) ? 1 : 0;
    return rules;
}

int CurveSummary::RulesHeld() const
{
    int held = 0;
    for (size_t r = 0; r < CurveRuleCount; ++r)
        held += Judged(static_cast<CurveRule>(r), CarefulMeasured) && Broken[r] == 0 ? 1 : 0;
    return held;
}

CurveSummary JudgeCurve(std::vector<SeasonFigures>& seasons, const std::vector<ReportBot>& bots)
{
    const auto botIndex = [&](const char* name) {
        for (size_t b = 0; b < bots.size(); ++b)
            if (bots[b].Name == name) return static_cast<int>(b);
        return -1;
    };
    const int casual = botIndex("casual"), careful = botIndex("careful");
    // Null covers a bot not in the list, a level without its entry and zero attempts alike.
    const auto played = [](const LevelFigures& level, int bot) -> const BotFigures* {
        if (bot < 0 || static_cast<size_t>(bot) >= level.Bots.size() || !level.Bots[static_cast<size_t>(bot)].Attempts)
            return nullptr;
        return &level.Bots[static_cast<size_t>(bot)];
    };

    std::vector<MeasuredLevel> measured;
    std::vector<LevelFigures*> judged;
    for (SeasonFigures& season : seasons) {
        // The finale is the last entry's number, so levels must be stored in order.
        const int last = season.Levels.empty() ? 0 : season.Levels.back().Level.LevelNumber;
        for (LevelFigures& level : season.Levels) {
            level.Targets.clear();
            level.Misses.clear();
            for (const ReportBot& bot : bots)
                level.Targets.push_back(TargetOf(level.Level, bot.Name, level.Level.LevelNumber == last));
            const BotFigures* own = played(level, casual);
            // Such a level keeps its targets but is not judged.
            if (!own) continue;
            MeasuredLevel m{season.Season, level.Level.LevelNumber, own->Attempts, own->Cleared, 0, 0};
            if (const BotFigures* strong = played(level, careful)) {
                m.CarefulAttempts = strong->Attempts;
                m.CarefulCleared = strong->Cleared;
            }
            measured.push_back(m);
            // Grows in step with measured, so verdict.LevelMisses[i] belongs to judged[i]. The
            // pointers hold because no level is added or removed meanwhile.
            judged.push_back(&level);
        }
    }
    CurveSummary summary;
    if (measured.empty()) return summary;
    const CurveVerdict verdict = ClearCurve::Judge(measured);
    for (size_t i = 0; i < judged.size(); ++i) judged[i]->Misses = verdict.LevelMisses[i];
    summary.Broken = verdict.Broken;
    summary.JourneyMisses = verdict.JourneyMisses;
    summary.CarefulMeasured = verdict.CarefulMeasured;
    summary.Spearman = verdict.SpearmanCasualCareful;
    return summary;
}

} // namespace DrennGames::Simulation
