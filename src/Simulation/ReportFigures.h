#pragma once
// ReportFigures: what the balance page is made of. The bots it measures, in
// the order of its columns, charts and levels.csv rows; each level's figures
// per bot with the target the curve sets for it; classic rounds per bot.
#include <string>
#include <vector>

#include "Entities/LevelData.h"
#include "Rules/ClassicBot.h"
#include "Simulation/ClassicSimulation.h"
#include "Simulation/LevelBalance.h"

namespace DrennGames::Simulation {

struct ReportBot {
    std::string Name; // as `plorrix-sim --bot` spells it
    ClassicBot::Kind Kind = ClassicBot::Kind::Casual;
    std::string Colour;      // its line and bars on the charts
    std::string Description; // one sentence on the page
};

// Every bot the page measures; a new one is one line here (and its target in CurveRules).
inline std::vector<ReportBot> ReportBots()
{
    return {
        {"casual", ClassicBot::Kind::Casual, "#d9534f",
         "a person's way of playing: one shape at a time, prefers breaking lines, misjudges a placement now and "
         "then, ignores the mission"},
        {"careful", ClassicBot::Kind::Careful, "#2e6fd1",
         "a strong player: looks ahead over the whole tray and plays for the mission"},
    };
}

// The clear rates, in percent, a bot's figures at a level should fall in.
struct LevelTarget {
    double Low = 0.0;
    double High = 100.0;
    double Aim = -1.0; // the rate the tuner aims at inside the range; negative: none
    bool IsAny() const { return Low <= 0.0 && High >= 100.0; }
    // "30-55", "25-100 aim 78"; "any" when the curve sets nothing.
    std::string Text() const;
};

struct LevelFigures {
    std::string Name;
    LevelData Level;
    std::vector<BotFigures> Bots;     // one per ReportBots entry, in its order
    std::vector<LevelTarget> Targets; // per bot, set by JudgeCurve
    std::vector<std::string> Misses;  // where the level misses the curve, set by JudgeCurve
};

struct SeasonFigures {
    int Season = 0;
    std::vector<LevelFigures> Levels;
};

struct ClassicFigures {
    std::string Bot;
    std::vector<GameReport> Games;
};

} // namespace DrennGames::Simulation
