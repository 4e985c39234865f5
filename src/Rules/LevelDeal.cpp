/*
 * Decides what a level's wave holds: how hard it is, which shapes and colours it brings, and which
 * of their cells become jewels or rockets. No result is remembered between calls, so each follows
 * from the arguments and the generator passed in. Every draw advances that generator, so adding,
 * dropping or reordering one changes whatever is dealt later from the same seed. A wave is built
 * first, either from a fixed set or from the spawner's pick; its shapes' cell counts then go to
 * the decorating step.
 */
#include "Rules/LevelDeal.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Core/Exceptions.h"
#include "Platform/Log.h"

namespace DrennGames {

using namespace Defines;

ShapeSpawnDifficulty LevelDeal::LevelDifficulty(ShapeSpawnDifficulty levelDifficulty, int failedCount)
{
    // Only whole groups of failures count: 5 failures give no step, 13 give 2. The tier stops at
    // Starter however long the losing run is.
    const int steps = static_cast<int>(std::floor(static_cast<double>(failedCount) / difficultyDecreaseCount));
    const int tier =
        std::max(static_cast<int>(levelDifficulty) - steps, static_cast<int>(ShapeSpawnDifficulty::Starter));
    return static_cast<ShapeSpawnDifficulty>(tier);
}

bool LevelDeal::IsReachedAchievement(const std::optional<Achievement>& achievement, int currentScore,
                                     int collectedCount)
{
    if (!achievement) return false;
    switch (achievement->AchievementType) {
    case AchievementType::ScoreReached:
        // A target of 0 gives NaN at score 0 (false) and infinity otherwise (true).
        return static_cast<double>(currentScore) / static_cast<double>(achievement->Count) >=
               achievementReachedMinRatio;
    case AchievementType::Collect: {
        // Progress is measured against the summed Count of the entries: with 10 and 20 wanted, 9
        // collected gives 0.3 and passes. A total of 0 behaves like the zero target above, false
        // with nothing collected and true with something.
        int total = 0;
        if (achievement->CollectDatas)
            for (const auto& data : *achievement->CollectDatas) total += data.Count;
        return static_cast<double>(collectedCount) / static_cast<double>(total) >= achievementReachedMinRatio;
    }
    }
    throw ArgumentOutOfRangeException("AchievementType",
                                      std::to_string(static_cast<int>(achievement->AchievementType)));
}

// In these records Count is the wave number to match. The first match wins over later duplicates,
// and the result points into the caller's vector, so it must not outlive it.
const ShapeSpawnData* LevelDeal::FixedSet(const std::optional<std::vector<ShapeSpawnData>>& sets, int waveNumber)
{
    if (!sets) return nullptr;
    for (const auto& set : *sets)
        if (set.Count == waveNumber) return &set;
    return nullptr;
}

BlockColor LevelDeal::DrawColor(Platform::Random& random)
{
    return ClassicDeal::ShapeColors[static_cast<size_t>(
        random.Range(0, static_cast<int>(ClassicDeal::ShapeColors.size())))];
}

// Draws run in a set order: the shuffle, then for each slot its colour and after that its id. An
// entry with a valid set colour and id uses no draw of its own.
LevelDeal::Wave LevelDeal::FixedWave(const ShapeSpawnData& set, int waveNumber, const GlobalShapeList* catalogue,
                                     Platform::Random& random)
{
    Wave wave;
    // A copy: drawn ids and colours are for this wave only, the level keeps -1 and its flags.
    thread_local std::vector<ShapeData> entries;
    // The buffer still holds the previous wave's entries, so a set without a list has to empty it.
    if (set.ShapeList)
        entries.assign(set.ShapeList->begin(), set.ShapeList->end());
    else
        entries.clear();
    if (set.IsRandomOrder) Extensions::Shuffle(random, std::span<ShapeData>(entries));
    wave.ShapeColors = {BlockColor::None, BlockColor::None, BlockColor::None};
    if (entries.size() > wave.ShapeIds.size())
        Platform::Log::Warning("Fixed wave " + std::to_string(waveNumber) +
                               " has more than three shapes; the rest are dropped");
    const auto isShapeColor = [](BlockColor color) {
        return std::find(ClassicDeal::ShapeColors.begin(), ClassicDeal::ShapeColors.end(), color) !=
               ClassicDeal::ShapeColors.end();
    };
    for (size_t i = 0; i < entries.size() && i < wave.ShapeIds.size(); ++i) {
        const ShapeData& entry = entries[i];
        BlockColor color = entry.IsRandomColor ? DrawColor(random) : entry.Color;
        // A set colour outside the palette costs one draw that a valid one would not.
        if (!isShapeColor(color)) {
            Platform::Log::Warning("Fixed wave " + std::to_string(waveNumber) + " names colour " +
                                   std::to_string(static_cast<int>(color)) +
                                   ", not a shape colour; a random one is used");
            color = DrawColor(random);
        }
        int id = entry.ShapeId;
        // An id of -1 asks for any catalogue shape. Without a catalogue, or with an empty one, it
        // stays -1 and the engine leaves that slot empty.
        if (id == -1 && catalogue && catalogue->Count() > 0) {
            const auto& all = catalogue->Ids();
            id = all[static_cast<size_t>(random.Range(0, static_cast<int>(all.size())))];
        }
        wave.ShapeIds[i] = id;
        wave.ShapeColors[i] = color;
    }
    return wave;
}

namespace {

// Picks one qualifying entry with odds in proportion to its Chance. The first pass sums the
// chances, the second walks them down: with chances 20 and 30 and a draw of 0.5, value starts at
// 25, drops to 5 after the first entry, and the second is chosen. A lone candidate is returned
// without a draw, whatever its Chance.
template <typename Qualifies>
const CollectData* RaffleCollect(Platform::Random& random, std::span<const CollectData> datas, Qualifies&& qualifies)
{
    const CollectData* only = nullptr;
    int count = 0;
    double total = 0.0;
    for (const auto& data : datas) {
        if (!qualifies(data)) continue;
        if (++count == 1) only = &data;
        total += data.Chance;
    }
    if (count <= 1) return only;
    double value = static_cast<double>(random.Value()) * total;
    const CollectData* last = nullptr;
    for (const auto& data : datas) {
        if (!qualifies(data)) continue;
        if (data.Chance > value) return &data;
        value -= data.Chance;
        last = &data;
    }
    // Reached when no Chance exceeded what was left, for example when all of them are 0; the last
    // candidate is taken instead of none.
    return last;
}

} // namespace

BlockColor LevelDeal::RaffleColor(Platform::Random& random, std::span<const CollectData> datas)
{
    const CollectData* chosen =
        RaffleCollect(random, datas, [](const CollectData& d) { return d.BlockType == BlockType::Jewel; });
    return chosen ? chosen->BlockColor : BlockColor::None;
}

const CollectData* LevelDeal::RaffleData(Platform::Random& random, std::span<const CollectData> datas)
{
    return RaffleCollect(random, datas, [](const CollectData& d) {
        return d.BlockType == BlockType::Jewel || d.GearType == GearType::Rocket;
    });
}

// Works through the shapes in order, each getting at most one special. The cell is drawn only once
// a special is certain, after the chance and any raffle draw, so the number of draws depends on
// the outcomes.
void LevelDeal::Decorate(const std::optional<Achievement>& achievement, bool rocketsOn, float rocketChance,
                         std::span<const BlockColor> completedJewelColors, std::span<const int> cellCounts,
                         Platform::Random& random, std::span<Special> specials, std::vector<CollectData>& jewels)
{
    for (Special& special : specials) special = Special{};
    const auto cellOf = [&](size_t shape) { return random.Range(0, cellCounts[shape]); };
    const auto jewel = [&](size_t shape, BlockColor color) {
        specials[shape] = {cellOf(shape), BlockType::Jewel, color};
    };
    const auto rocket = [&](size_t shape) { specials[shape] = {cellOf(shape), BlockType::Gear, BlockColor::None}; };

    jewels.clear();
    if (achievement && achievement->CollectDatas)
        for (const auto& data : *achievement->CollectDatas)
            if (data.BlockType == BlockType::Jewel) jewels.push_back(data);
    // Leaves before any draw, so a level without jewels or rockets does not move the generator
    // here.
    if (jewels.empty() && !rocketsOn) return;

    const size_t shapes = std::min(cellCounts.size(), specials.size());
    if (!jewels.empty()) {
        // Colours already finished are dropped only after the test above. A mission whose jewels
        // are all done therefore still enters this branch, where it offers rockets if they are on
        // and otherwise stops without a draw.
        std::erase_if(jewels, [&](const CollectData& d) {
            return std::find(completedJewelColors.begin(), completedJewelColors.end(), d.BlockColor) !=
                   completedJewelColors.end();
        });
        for (size_t k = 0; k < shapes; ++k) {
            if (!rocketsOn) {
                if (jewels.empty()) return;
                // Count acts as a percentage: at 40, draws 0 to 39 out of 0 to 99 bring a jewel. A
                // non-empty jewels list guarantees that achievement is set.
                const int r = random.Range(0, 100);
                if (r < achievement->Count) {
                    const BlockColor color = RaffleColor(random, jewels);
                    if (color != BlockColor::None) jewel(k, color);
                }
            } else if (jewels.empty()) {
                if (random.Range(0.0f, 99.0f) < rocketChance) rocket(k);
            } else {
                // One draw covers both specials in adjoining bands: with Count 30 and rocketChance
                // 10, below 30 is a jewel, from 30 to below 40 a rocket, and the rest nothing.
                const float r = random.Range(0.0f, 99.0f);
                if (r < static_cast<float>(achievement->Count)) {
                    if (const CollectData* entry = RaffleData(random, jewels)) jewel(k, entry->BlockColor);
                } else if (r < static_cast<float>(achievement->Count) + rocketChance) {
                    rocket(k);
                }
            }
        }
        return;
    }

    for (size_t k = 0; k < shapes; ++k)
        if (random.Range(0.0f, 99.0f) < rocketChance) rocket(k);
}

} // namespace DrennGames
