/*
 * Judges the measured clear counts of two bots against a set of difficulty rules. Judge turns
 * casual counts into Wilson intervals, tests each level alone and against others of its arc, then
 * looks at each season's finale, and last compares the outer seasons and the two bots' rankings. A
 * miss adds a sentence to the verdict and raises its rule's counter in one step; Holds reads only
 * the sentences. CasualTarget stands apart: it computes a rate to aim for, which Judge does not
 * use.
 */
#include "Rules/ClearCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <utility>

namespace DrennGames {

namespace {

std::string Percent(double value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f %%", 100.0 * value);
    return text;
}

// Sorts indices instead of values so that each rank can be written back at its value's own place.
// Equal values share the mean of the places they fill, counted from 1: {5, 3, 5} sorts as 3, 5, 5
// and gives the ranks {2.5, 1, 2.5}.
std::vector<double> Ranks(const std::vector<double>& values)
{
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
        const double mean = (static_cast<double>(i) + static_cast<double>(j)) / 2.0 + 1.0;
        for (size_t k = i; k <= j; ++k) ranks[order[k]] = mean;
        i = j + 1;
    }
    return ranks;
}

double Rate(int cleared, int attempts) { return attempts > 0 ? static_cast<double>(cleared) / attempts : 0.0; }

} // namespace

// Broken is not consulted, and a verdict over no levels holds.
bool CurveVerdict::Holds() const
{
    if (!JourneyMisses.empty()) return false;
    return std::all_of(LevelMisses.begin(), LevelMisses.end(), [](const auto& misses) { return misses.empty(); });
}

ClearInterval ClearCurve::Wilson(int cleared, int attempts)
{
    // Without attempts nothing is known. The full range can be neither clearly easier nor clearly
    // harder than another interval, so such a level misses no rule that compares intervals.
    if (attempts <= 0) return {0.0, 1.0};
    constexpr double z = 1.959963984540054;
    const double n = attempts, p = std::clamp(cleared / n, 0.0, 1.0), z2 = z * z;
    // The centre is pulled from p towards one half, more so when n is small, which leaves the
    // interval a width even at p = 0: 0 of 10 gives a centre and a half of about 0.139, so it runs
    // from 0 to 0.278 and still reaches the floor of 0.25.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double ClearCurve::CasualTarget(int season, int level)
{
    const int arc = (level - 1) / ArcLength, position = (level - 1) % ArcLength;
    const double s = std::max(season, 1) - 1;
    // The openers sit well above 90 % so that their intervals reach it.
    if (level <= OpeningLevels) return 0.965 - 0.01 * (level - 1);
    const double start = 0.90 - 0.02 * arc - 0.025 * s;
    const double peak = 0.62 - 0.03 * arc - 0.026 * s;
    // The first arc falls only from level 3, whose 0.945 comes from the openers' formula, so it
    // has two steps to the peak instead of four: in season 1 level 4 gets 0.7825 and level 5 gets
    // 0.62.
    if (arc == 0) return 0.945 + (peak - 0.945) * (position - 2) / 2.0;
    return start + (peak - start) * position / 4.0;
}

double ClearCurve::Spearman(const std::vector<double>& a, const std::vector<double>& b)
{
    const size_t n = std::min(a.size(), b.size());
    if (n < 2) return 0.0;
    // Only the first n values of each list are ranked, so a longer list's tail is ignored and the
    // two sides pair up index by index. The result is the ordinary correlation of the ranks, from
    // -1 to 1.
    const std::vector<double> ra = Ranks({a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n)});
    const std::vector<double> rb = Ranks({b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)});
    const double ma = std::accumulate(ra.begin(), ra.end(), 0.0) / static_cast<double>(n);
    const double mb = std::accumulate(rb.begin(), rb.end(), 0.0) / static_cast<double>(n);
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < n; ++i) {
        sab += (ra[i] - ma) * (rb[i] - mb);
        saa += (ra[i] - ma) * (ra[i] - ma);
        sbb += (rb[i] - mb) * (rb[i] - mb);
    }
    // Every value alike on one side: no ranking to agree with.
    if (saa == 0 || sbb == 0) return 0.0;
    return sab / std::sqrt(saa * sbb);
}

std::string ClearCurve::RuleText(CurveRule rule)
{
    switch (rule) {
    case CurveRule::Openers: return "the first three levels of a season reach " + Percent(OpeningRate);
    case CurveRule::ArcRises: return "inside an arc of five no level is clearly easier than the one before it";
    case CurveRule::ArcPeak: return "none of an arc's first four levels is clearly harder than its fifth";
    case CurveRule::FinaleHardest: return "no level is clearly harder than its season's finale";
    case CurveRule::FinaleBand: return "a finale's interval meets " + Percent(FinaleLow) + "-" + Percent(FinaleHigh);
    case CurveRule::Floor: return "no level's interval lies under " + Percent(Floor);
    case CurveRule::SeasonDrop: return "season 1's mean is at least " + Percent(SeasonDrop) + " above the last's";
    case CurveRule::CarefulClears: return "the careful bot clears every level at least one attempt in ten";
    case CurveRule::BotsAgree: {
        char text[80];
        std::snprintf(text, sizeof text, "the bots rank the levels alike (Spearman >= %.1f)", MinSpearman);
        return text;
    }
    case CurveRule::Count: break;
    }
    return {};
}

CurveVerdict ClearCurve::Judge(const std::vector<MeasuredLevel>& levels)
{
    CurveVerdict verdict;
    verdict.LevelMisses.resize(levels.size());
    std::map<int, std::map<int, size_t>> seasons; // season -> level number -> index
    // When a season and level number occur twice, the later entry takes the place in the map. Both
    // are still judged in the next loop, but lookups by number find only the later one.
    for (size_t i = 0; i < levels.size(); ++i) seasons[levels[i].Season][levels[i].Level] = i;
    const auto casual = [&](size_t i) { return Wilson(levels[i].CasualCleared, levels[i].CasualAttempts); };
    const auto miss = [&](std::vector<std::string>& misses, CurveRule rule, std::string text) {
        misses.push_back(std::move(text));
        ++verdict.Broken[static_cast<size_t>(rule)];
    };

    for (size_t i = 0; i < levels.size(); ++i) {
        const MeasuredLevel& level = levels[i];
        auto& misses = verdict.LevelMisses[i];
        const ClearInterval own = casual(i);
        if (level.Level <= OpeningLevels && own.High < OpeningRate)
            miss(misses, CurveRule::Openers, "an opening level whose interval stays under " + Percent(OpeningRate));
        if (own.High < Floor) miss(misses, CurveRule::Floor, "its interval lies under " + Percent(Floor));
        const auto& season = seasons[level.Season];
        const int position = (level.Level - 1) % ArcLength;
        if (position > 0) {
            if (const auto before = season.find(level.Level - 1);
                before != season.end() && ClearlyEasier(own, casual(before->second)))
                miss(misses, CurveRule::ArcRises, "clearly easier than level " + std::to_string(level.Level - 1));
            // Level 8 has position 2, so its arc's fifth is 8 - 2 + 5 - 1 = 10. Level 10 finds
            // itself and is not compared.
            const int fifth = level.Level - position + ArcLength - 1;
            if (const auto peak = season.find(fifth);
                fifth != level.Level && peak != season.end() && ClearlyEasier(casual(peak->second), own))
                miss(misses, CurveRule::ArcPeak, "clearly harder than its arc's peak, level " + std::to_string(fifth));
        }
        if (level.CarefulAttempts > 0 && Wilson(level.CarefulCleared, level.CarefulAttempts).High < CarefulRate)
            miss(misses, CurveRule::CarefulClears, "the careful bot clears it less than one attempt in ten");
    }

    for (const auto& [number, season] : seasons) {
        // The highest measured level stands as the finale if its number is a multiple of five: a
        // season measured up to 10 is judged on level 10, one measured up to 12 is skipped.
        const int last = season.rbegin()->first;
        if (last % ArcLength != 0) continue; // no finale measured
        const size_t finaleIndex = season.rbegin()->second;
        const ClearInterval finale = casual(finaleIndex);
        if (finale.High < FinaleLow || finale.Low > FinaleHigh)
            miss(verdict.LevelMisses[finaleIndex], CurveRule::FinaleBand,
                 "a finale whose interval misses " + Percent(FinaleLow) + "-" + Percent(FinaleHigh));
        for (const auto& [levelNumber, index] : season)
            if (index != finaleIndex && ClearlyEasier(finale, casual(index)))
                miss(verdict.LevelMisses[index], CurveRule::FinaleHardest, "clearly harder than the season's finale");
    }

    // The map is sorted by season number, so the lowest and highest measured seasons are compared.
    // These are plain means, in which a level weighs the same however many attempts it had: 80 %
    // against 75 % is 5 points apart and misses the 8.
    if (seasons.size() >= 2) {
        const auto mean = [&](const std::map<int, size_t>& season) {
            double sum = 0;
            for (const auto& [n, index] : season)
                sum += Rate(levels[index].CasualCleared, levels[index].CasualAttempts);
            return sum / static_cast<double>(season.size());
        };
        const double first = mean(seasons.begin()->second), last = mean(seasons.rbegin()->second);
        if (first - last < SeasonDrop)
            miss(verdict.JourneyMisses, CurveRule::SeasonDrop,
                 "season " + std::to_string(seasons.begin()->first) + "'s mean (" + Percent(first) + ") is not " +
                     Percent(SeasonDrop) + " above season " + std::to_string(seasons.rbegin()->first) + "'s (" +
                     Percent(last) + ")");
    }

    std::vector<double> casualRates, carefulRates;
    for (const MeasuredLevel& level : levels) {
        // Both lists skip the same levels, which keeps entry i of each on the same level, as
        // Spearman needs.
        if (level.CarefulAttempts <= 0) continue;
        casualRates.push_back(Rate(level.CasualCleared, level.CasualAttempts));
        carefulRates.push_back(Rate(level.CarefulCleared, level.CarefulAttempts));
    }
    verdict.CarefulMeasured = !carefulRates.empty();
    // A single level cannot be ranked: CarefulMeasured is then true, yet the correlation stays 0
    // without counting as a miss.
    if (casualRates.size() >= 2) {
        verdict.SpearmanCasualCareful = Spearman(casualRates, carefulRates);
        if (verdict.SpearmanCasualCareful < MinSpearman) {
            char text[96];
            std::snprintf(text, sizeof text, "the bots rank the levels apart (Spearman %.2f, under %.2f)",
                          verdict.SpearmanCasualCareful, MinSpearman);
            miss(verdict.JourneyMisses, CurveRule::BotsAgree, text);
        }
    }
    return verdict;
}

} // namespace DrennGames
