#pragma once
// BalanceReport: the designers' page for the shipped seasons. One folder with
// index.html, its charts as SVG files and levels.csv, written here (no
// plotting library, nothing fetched when the page opens):
//   the curve's rules, each with whether it holds, the rules over the whole
//     journey that miss and the two bots' rank agreement (Spearman);
//   every level in one table, those that miss the curve first: per bot its
//     clear rate with the 95 % Wilson interval beside its target, and moves;
//   per season: clear rate per level and bot with intervals and the target
//     band drawn in, mean moves per level, and a card per level (the board
//     drawn small, its mission, its figures, where it misses the curve);
//   classic mode: score distribution per bot, waves dealt per tier, game length;
//   every file that could not be used, with its reason.
// levels.csv: one row per level and bot (season, level, bot, attempts,
// cleared, rate, low, high, target, moves), rates in percent.
// The curve and its targets are CurveRules'.
#include <filesystem>
#include <string>
#include <vector>

#include "Simulation/CurveRules.h"
#include "Simulation/ReportFigures.h"

namespace DrennGames::Simulation {

struct ReportInput {
    std::vector<ReportBot> Bots;
    std::vector<SeasonFigures> Seasons;
    std::vector<ClassicFigures> Classic; // one per bot, in the order of Bots
    CurveSummary Curve;                  // set by JudgeCurve with the levels' targets and misses
    std::vector<std::string> Problems;
    int Attempts = 0;
    std::string MadeBy; // "8 worker processes", "3 shards merged"
    double Seconds = 0.0;
};

// The per-level figures as CSV, a header line first.
std::string LevelsCsv(const ReportInput& input);

// One JSON line a level: season, level, per bot its rate, interval and moves, the misses.
std::vector<std::string> LevelLines(const ReportInput& input);

// A level's mission in words ("Score 1500", "Collect 8 ice, 3 red jewels").
std::string MissionText(const LevelData& level);

// The board as a small SVG picture, `cell` units a cell.
std::string BoardSvg(const LevelData& level, int cell = 10);

// Writes index.html, levels.csv and the SVG files into `folder` (made when missing);
// false with `error` set when a file cannot be written.
bool WriteReport(const std::filesystem::path& folder, const ReportInput& input, std::string& error);

} // namespace DrennGames::Simulation
