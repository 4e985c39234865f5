/*
 * Reads the seasons' level files, checks each level's layout and mission, and measures how often a
 * bot clears a level. ReadSeasons takes each file through decryption, parsing and CheckLevel, and
 * collects problems as text instead of stopping, so the levels it returns are those without a
 * finding. MeasureLevel plays single attempts on numbered seeds, Merge adds batches of them
 * together, and WilsonInterval turns such counts into a range for the true clear rate.
 */
#include "Simulation/LevelBalance.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "Entities/BoardSize.h"
#include "Entities/SeasonManifest.h"
#include "Platform/TextFile.h"
#include "Rules/LevelCheck.h"
#include "Simulation/JourneySimulation.h"
#include "Utils/EncDec.h"

namespace DrennGames::Simulation {

using Defines::AchievementType;
using Defines::BlockType;
using Defines::GearType;

namespace {

std::string Cell(int row, int column) { return "(" + std::to_string(row) + ", " + std::to_string(column) + ")"; }

} // namespace

// CheckLevel reads a negative result as a kind that cannot be a target, and 0 as a kind the layout
// does not hold.
int CountedCollectTarget(const LevelData& level, GearType gear) { return BoardCollectTotal(level, gear); }

// Lists what is wrong with a level, and an empty list means it passed. Checking goes on after a
// finding, except after a bad board size or a missing mission, where the remaining checks would
// have nothing to measure against.
std::vector<std::string> CheckLevel(const LevelData& level)
{
    std::vector<std::string> problems;
    const int rows = level.RowCount;
    const int columns = level.ColumnCount;
    if (rows != columns || !BoardSize::InRange(rows)) {
        problems.push_back("the board is " + std::to_string(rows) + "x" + std::to_string(columns) +
                           ", not square from 8x8 to 12x12");
        return problems;
    }
    // Shared by blocks and gears, so they may not overlap each other either. Blocks are claimed
    // first: with a block at (2, 3) and a gear over the same cell, the gear is the one reported.
    std::set<std::pair<int, int>> taken;
    const auto claim = [&](int row, int column, const char* what) {
        if (row < 0 || row >= rows || column < 0 || column >= columns)
            problems.push_back(std::string(what) + " at " + Cell(row, column) + " is off the board");
        else if (!taken.emplace(row, column).second)
            problems.push_back(std::string(what) + " at " + Cell(row, column) + " is on a cell already taken");
    };
    if (level.ExistBlockDataList)
        for (const auto& block : *level.ExistBlockDataList) claim(block.RowId, block.ColumnId, "a block");
    if (level.ExistGearDataList)
        for (const auto& gear : *level.ExistGearDataList) {
            if (!gear.Positions || gear.Positions->empty()) {
                problems.push_back("a gear of kind " + std::to_string(static_cast<int>(gear.GearType)) +
                                   " has no cells");
                continue;
            }
            // In a gear's positions x is the row and y the column.
            for (const auto& p : *gear.Positions) claim(p.x, p.y, "a gear");
        }
    // Kept apart from the taken cells, so a bubble may lie over a block or a gear but not over
    // another bubble.
    std::set<std::pair<int, int>> bubbles;
    if (level.ExistBubbleDataList)
        for (const auto& bubble : *level.ExistBubbleDataList) {
            if (bubble.Row < 0 || bubble.Row >= rows || bubble.Column < 0 || bubble.Column >= columns)
                problems.push_back("a bubble at " + Cell(bubble.Row, bubble.Column) + " is off the board");
            else if (!bubbles.emplace(bubble.Row, bubble.Column).second)
                problems.push_back("two bubbles at " + Cell(bubble.Row, bubble.Column));
        }
    // The order matters, as each test makes the next one valid: front() may not be called on an
    // empty list. Only the first entry is required to hold shapes.
    if (!level.FailedCountSpecifiedShapeSpawnData || level.FailedCountSpecifiedShapeSpawnData->empty() ||
        !level.FailedCountSpecifiedShapeSpawnData->front().ShapeList ||
        level.FailedCountSpecifiedShapeSpawnData->front().ShapeList->empty())
        problems.push_back("no spawning table: the level would deal no shapes");
    if (level.WaveCountSpecifiedShapeSpawnData)
        for (const auto& wave : *level.WaveCountSpecifiedShapeSpawnData)
            if (wave.ShapeList && wave.ShapeList->size() > 3)
                problems.push_back("fixed wave " + std::to_string(wave.Count) + " has more than three shapes");

    if (!level.Achievement) {
        problems.push_back("no mission");
        return problems;
    }
    const Achievement& mission = *level.Achievement;
    if (mission.AchievementType == AchievementType::ScoreReached) {
        if (mission.Count <= 0) problems.push_back("a score mission needs a target above 0");
    } else if (mission.AchievementType == AchievementType::Collect) {
        bool jewels = false;
        // A missing target list is treated like an empty one, so both give the same message and
        // the loop below simply does not run.
        const auto datas = mission.CollectDatas.value_or(std::vector<CollectData>{});
        if (datas.empty()) problems.push_back("a collect mission without targets");
        for (const CollectData& data : datas) {
            if (data.BlockType == BlockType::Jewel) {
                jewels = true;
                if (data.Count <= 0 || data.Chance <= 0)
                    problems.push_back("a jewel target needs a count and a chance above 0");
            } else if (data.BlockType == BlockType::Gear) {
                if (data.GearType == GearType::Rocket) {
                    if (data.Count <= 0) problems.push_back("a rocket target needs a count above 0");
                    // Rockets can be spawned during play, so their target is not compared with the
                    // layout as the other gears' are.
                    continue;
                }
                // The target must match the layout exactly. If the layout counts 6, a target of 5
                // is reported just as 7 is.
                const int counted = CountedCollectTarget(level, data.GearType);
                if (counted < 0)
                    problems.push_back("gear kind " + std::to_string(static_cast<int>(data.GearType)) +
                                       " cannot be a collect target");
                else if (counted == 0)
                    problems.push_back("a target of gear kind " + std::to_string(static_cast<int>(data.GearType)) +
                                       " with none on the board");
                else if (data.Count != counted)
                    problems.push_back("gear kind " + std::to_string(static_cast<int>(data.GearType)) +
                                       ": the target asks for " + std::to_string(data.Count) + ", the layout holds " +
                                       std::to_string(counted));
            }
        }
        // In a collect mission Count is the jewel chance in percent, while in a score mission the
        // same field is the score to reach. Without a jewel target its range is not checked here.
        if (jewels && (mission.Count <= 0 || mission.Count > 100))
            problems.push_back("the jewel chance must be 1 to 100");
        // Exactly 100 is allowed: chances of 60 and 40 pass, 70 and 40 do not.
        if (mission.Count + level.RocketSpawnChance > 100.0f)
            problems.push_back("the jewel and rocket chances add up to more than 100");
    } else {
        problems.push_back("an unknown mission type");
    }
    // Stands outside the mission branches, so it holds for score missions too. The chance is
    // ignored when the level spawns no rockets.
    if (level.IsSpawnRocket && (level.RocketSpawnChance <= 0.0f || level.RocketSpawnChance > 100.0f))
        problems.push_back("the rocket chance must be above 0 and at most 100");
    return problems;
}

SeasonsRead ReadSeasons(const std::filesystem::path& manifestFile)
{
    SeasonsRead read;
    const std::string manifestName = manifestFile.filename().string();
    std::string readError;
    const auto text = Platform::ReadTextFile(manifestFile, Platform::MaxTextFileBytes, readError);
    if (!text) {
        read.Problems.push_back(manifestFile.string() + ": " + readError);
        return read;
    }
    std::string error;
    const auto manifest = SeasonManifest::Parse(*text, error);
    if (!manifest) {
        read.Problems.push_back(manifestFile.string() + ": " + error);
        return read;
    }
    // Stays false on both returns above, which lets a caller tell an unusable manifest from one
    // whose levels had problems.
    read.ManifestRead = true;
    const std::filesystem::path folder = manifestFile.parent_path();
    std::set<int> seasons;
    for (const SeasonManifest::Entry& entry : manifest->TextAssetsEntities) {
        const std::string where = manifestName + ", season " + std::to_string(entry.Count);
        if (entry.Count <= 0) {
            read.Problems.push_back(where + ": the season number must be 1 or more");
            continue;
        }
        // The first listing of a season wins. A repeated one is skipped whole, so its level files
        // are not even opened.
        if (!seasons.insert(entry.Count).second) {
            read.Problems.push_back(where + ": listed twice");
            continue;
        }
        SeasonLevels season{entry.Count, {}};
        std::set<int> numbers;
        for (const std::string& name : entry.Names) {
            std::string why;
            // Must come before the join below: in std::filesystem, joining an absolute name drops
            // the folder, and the read would go wherever the name points.
            if (!SeasonManifest::IsContainedName(name, why)) {
                read.Problems.push_back(name + ": " + why);
                continue;
            }
            const auto cipher = Platform::ReadTextFile(folder / name, Platform::MaxTextFileBytes, readError);
            if (!cipher) {
                read.Problems.push_back(name + ": cannot be read (" + readError + ")");
                continue;
            }
            const auto json = EncDec::Decrypt2(*cipher);
            if (!json) {
                read.Problems.push_back(name + ": does not decrypt (not Base64 of this game's AES text)");
                continue;
            }
            auto level = LevelData::FromJson(*json);
            if (!level) {
                read.Problems.push_back(name + ": does not parse as a level (not a JSON object)");
                continue;
            }
            if (level->SeasonNumber != entry.Count) {
                read.Problems.push_back(name + ": a level of season " + std::to_string(level->SeasonNumber) +
                                        " listed in season " + std::to_string(entry.Count));
                continue;
            }
            // The number is claimed before CheckLevel runs, so a second file with the same number
            // is refused even when the first one then fails its check.
            if (!numbers.insert(level->LevelNumber).second) {
                read.Problems.push_back(name + ": level number " + std::to_string(level->LevelNumber) +
                                        " is used twice");
                continue;
            }
            const std::vector<std::string> problems = CheckLevel(*level);
            if (!problems.empty()) {
                for (const std::string& problem : problems) read.Problems.push_back(name + ": " + problem);
                continue;
            }
            // The level is moved out here, so nothing after this line may read it.
            season.Levels.push_back(ShippedLevel{name, std::move(*level)});
        }
        // A season is added even when all its levels were refused, so its Levels may be empty.
        read.Seasons.push_back(std::move(season));
    }
    return read;
}

// Gives each attempt at each level a repeatable seed: base 1, season 2, level 3 and attempt 4 make
// 1 + 2000006 + 23757 + 418916 = 2442680. Overflow wraps, as the sum is unsigned. Changing a
// factor changes the rounds that are dealt and so the measured rates.
uint64_t AttemptSeed(uint64_t base, const LevelData& level, int attempt)
{
    return base + static_cast<uint64_t>(level.SeasonNumber) * 1000003ull +
           static_cast<uint64_t>(level.LevelNumber) * 7919ull + static_cast<uint64_t>(attempt) * 104729ull;
}

// A range for the true rate behind a sample. For 8 successes in 10 with z = 1.96 the centre is
// about 0.717 and the half width 0.227, so the range runs from 0.49 to 0.94. Zero trials return a
// default interval, which avoids dividing by zero.
RateInterval WilsonInterval(int successes, int trials, double z)
{
    if (trials <= 0) return {};
    const double n = trials;
    // The clamp keeps p * (1 - p) from going negative under the square root when the counts do not
    // fit together.
    const double p = std::clamp(successes / n, 0.0, 1.0);
    const double z2 = z * z;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    // The second term under the root keeps the width above zero at the extremes: 10 of 10 still
    // gives a lower end of about 0.72 with z = 1.96.
    const double half = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

BotFigures MeasureLevel(const JourneySimulation& simulation, const LevelData& level, ClassicBot::Kind kind,
                        int attempts, uint64_t seed, int firstAttempt)
{
    BotFigures figures;
    // Batches can be joined up: attempts 0 to 49 and then 50 more from firstAttempt 50 use the
    // same seeds as one run of 100.
    for (int k = firstAttempt; k < firstAttempt + attempts; ++k) {
        // One attempt per call, so each is a first try with no failures before it, and a failed
        // one cannot make the next easier.
        const LevelReport report = simulation.PlayLevel(level, 1, AttemptSeed(seed, level, k), kind);
        ++figures.Attempts;
        figures.Moves += report.Moves;
        if (report.Cleared) {
            ++figures.Cleared;
            // Kept beside the total so that the length of a clear can be averaged without the
            // failed attempts.
            figures.ClearedMoves += report.Moves;
        }
    }
    return figures;
}

// Adds raw counts, so 3 of 10 and 5 of 10 become 8 of 20. Both sides should cover different
// attempt numbers of the same level and bot, or the same rounds are counted twice.
void Merge(BotFigures& into, const BotFigures& more)
{
    into.Attempts += more.Attempts;
    into.Cleared += more.Cleared;
    into.Moves += more.Moves;
    into.ClearedMoves += more.ClearedMoves;
}

} // namespace DrennGames::Simulation
