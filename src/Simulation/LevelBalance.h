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
//   WilsonInterval: the 95 % interval of a clear rate; a designer reads a
//     rate of 200 attempts as a range, not as one figure.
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

struct RateInterval {
    double Low = 0.0; // both as fractions, 0 to 1
    double High = 1.0;
};

// Wilson score interval of `successes` in `trials` at normal quantile `z`
// (1.96: 95 %); the whole range 0 to 1 when there are no trials.
RateInterval WilsonInterval(int successes, int trials, double z = 1.96);

// Sums, not means: figures of attempt blocks added in any grouping give the
// same bits, so the page does not depend on how the work was split.
struct BotFigures {
    int Attempts = 0;
    int Cleared = 0;
    long long Moves = 0;        // placements of all attempts
    long long ClearedMoves = 0; // placements of the clearing attempts
    double ClearRate() const { return Attempts ? static_cast<double>(Cleared) / Attempts : 0.0; }
    RateInterval ClearInterval() const { return WilsonInterval(Cleared, Attempts); }
    double MeanMoves() const { return Attempts ? static_cast<double>(Moves) / Attempts : 0.0; }
    double MeanClearedMoves() const { return Cleared ? static_cast<double>(ClearedMoves) / Cleared : 0.0; }
};

// Seed of attempt k at a level: stable per level, so one level's change leaves the others' figures alone.
uint64_t AttemptSeed(uint64_t base, const LevelData& level, int attempt);

BotFigures MeasureLevel(const JourneySimulation& simulation, const LevelData& level, ClassicBot::Kind kind,
                        int attempts, uint64_t seed, int firstAttempt = 0);
// Adds the attempts of `more` to `into`.
void Merge(BotFigures& into, const BotFigures& more);

} // namespace DrennGames::Simulation
