#pragma once
// BalanceReport: the designers' page for the shipped seasons. One folder with
// index.html and its charts as SVG files, written here (no plotting library,
// nothing fetched when the page opens):
//   per season: clear rate of the casual and the careful bot per level with the
//     target band drawn in, mean moves per level, and a card per level (the
//     board drawn small, its mission, its figures with their 95 % intervals,
//     where it misses the curve);
//   classic mode: score distribution per bot, waves dealt per tier, game length;
//   every file that could not be used, with its reason.
// The curve and its rules are ClearCurve's (Rules/ClearCurve.h).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Rules/ClearCurve.h"
#include "Simulation/ClassicSimulation.h"
#include "Simulation/LevelBalance.h"

namespace DrennGames::Simulation {

struct LevelFigures {
    std::string Name;
    LevelData Level;
    BotFigures Casual;
    BotFigures Careful;
    std::vector<std::string> Misses; // where it misses the curve (JudgeCurve)
};

struct SeasonFigures {
    int Season = 0;
    std::vector<LevelFigures> Levels;
};

struct ClassicFigures {
    std::string Bot;
    std::vector<GameReport> Games;
};

struct ReportInput {
    std::vector<SeasonFigures> Seasons;
    std::vector<ClassicFigures> Classic;
    std::vector<std::string> Problems;
    CurveVerdict Curve;      // JudgeCurve's verdict over every level
    int Attempts = 0;        // per level, casual bot
    int CarefulAttempts = 0; // per level, careful bot
    int Jobs = 1;
    double Seconds = 0.0;
};

// Judges every level's figures against the curve: sets each level's Misses
// and returns the whole verdict (the rules over seasons, the bots' agreement).
CurveVerdict JudgeCurve(std::vector<SeasonFigures>& seasons);

// A level's mission in words ("Score 1500", "Collect 8 ice, 3 red jewels").
std::string MissionText(const LevelData& level);

// The board as a small SVG picture, `cell` units a cell.
std::string BoardSvg(const LevelData& level, int cell = 10);

// Writes index.html and the SVG files into `folder` (made when missing);
// false with `error` set when a file cannot be written.
bool WriteReport(const std::filesystem::path& folder, const ReportInput& input, std::string& error);

} // namespace DrennGames::Simulation
