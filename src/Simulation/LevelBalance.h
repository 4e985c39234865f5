#pragma once
// LevelBalance: what a designer needs to know about a season's levels before
// shipping them.
//   CheckLevel: the level is well formed (board 8 to 12 and square, every
//     record on the board, no cell claimed twice, a spawning table, fixed waves
//     of at most three shapes) and its collect targets follow the editor's
//     count rule: a gear target asks for exactly what the layout holds
//     (bubbles, ice layers with two-layer ice counting twice, four lemons a
//     box, one per doll box), rockets and jewels ask for a count above 0, and
//     the jewel and rocket chances add up to 100 or less.
//   ReadSeasons: every level of a season manifest, one by one, so that a
//     broken file is named with its reason and the rest can still be used.
//   MeasureLevel: independent first attempts of one bot at a level (fresh
//     session, no failures counted yet); the clear rate over these attempts is
//     the level's difficulty for that bot.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Entities/LevelData.h"
#include "Rules/ClassicBot.h"

namespace DrennGames::Simulation {

class JourneySimulation;

// Problems of one level, empty when it is good.
std::vector<std::string> CheckLevel(const LevelData& level);

// What the editor's count rule stores for a gear collect target of this kind;
// -1 for kinds it does not count (Rocket is typed, not counted).
int CountedCollectTarget(const LevelData& level, Defines::GearType gear);

struct ShippedLevel {
    std::string Name; // as listed in the manifest
    LevelData Level;
};

struct SeasonLevels {
    int Season = 0;
    std::vector<ShippedLevel> Levels; // the good ones, in manifest order
};

struct SeasonsRead {
    std::vector<SeasonLevels> Seasons;
    std::vector<std::string> Problems; // "<file>: <reason>", one a broken file or entry
    bool ManifestRead = false;
};

SeasonsRead ReadSeasons(const std::filesystem::path& manifestFile);

struct BotFigures {
    int Attempts = 0;
    int Cleared = 0;
    double MeanMoves = 0.0;        // placements per attempt, all attempts
    double MeanClearedMoves = 0.0; // placements of the clearing attempts
    double ClearRate() const { return Attempts ? static_cast<double>(Cleared) / Attempts : 0.0; }
};

// Seed of attempt k at a level: stable per level, so one level's change leaves the others' figures alone.
uint64_t AttemptSeed(uint64_t base, const LevelData& level, int attempt);

BotFigures MeasureLevel(const JourneySimulation& simulation, const LevelData& level, ClassicBot::Kind kind,
                        int attempts, uint64_t seed, int firstAttempt = 0);
// Adds the attempts of `more` to `into`.
void Merge(BotFigures& into, const BotFigures& more);

} // namespace DrennGames::Simulation
