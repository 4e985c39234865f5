#pragma once
// ClassicDeal: what a classic wave offers, as rules on plain data: the tier
// of a score, the three colours of a wave, and the ids of the first wave, of
// each later one and of the revive wave from the board-aware spawner. The
// tray (ShapeSpawner) and the rules engine both deal through these, so a
// seed deals the same waves on either.
//
// Draw order, from the round's rules generator: the spawner's own draws,
// then (all but the first wave) the shuffle of the three ids, then the
// shuffle of the seven colours. The board comes as the spawner reads it:
// row-major filled flags or one bit row per board row.
#include <array>
#include <span>
#include <vector>

#include "Core/Enums.h"
#include "Core/Extensions.h"
#include "Platform/Random.h"
#include "Rules/ClassicShapeTables.h"
#include "Rules/DynamicShapeSpawner.h"

namespace DrennGames {

class ClassicDeal {
public:
    using Ids = std::array<int, 3>;
    using Colors = std::array<Defines::BlockColor, 3>;
    struct Wave {
        Ids ShapeIds{-1, -1, -1};
        Colors ShapeColors{};
    };

    static constexpr std::array<Defines::BlockColor, 7> ShapeColors{
        Defines::BlockColor::Red,   Defines::BlockColor::Orange,    Defines::BlockColor::Yellow,
        Defines::BlockColor::Green, Defines::BlockColor::LightBlue, Defines::BlockColor::Blue,
        Defines::BlockColor::Purple};

    // The classic tier of a score; every bound is inclusive (600 Starter, 601 Normal).
    static Defines::ShapeSpawnDifficulty TierOfScore(int currentScore);

    // The tier the next wave is dealt at, from the score. When that is a new
    // tier with a table, the table, which joins the spawner's list (tables
    // pile up as the score climbs, until the next round); null otherwise.
    static const std::vector<ShapeData>* StepTier(Defines::ShapeSpawnDifficulty& tier, int currentScore,
                                                  const ClassicShapeTables::TableMap& tables)
    {
        const Defines::ShapeSpawnDifficulty previous = tier;
        tier = TierOfScore(currentScore);
        if (tier == previous) return nullptr;
        const auto it = tables.find(tier);
        return it == tables.end() ? nullptr : &it->second;
    }

    // The seven colours shuffled from the same order every wave, the first
    // three taken: the colours follow from the generator alone, so a resumed
    // round deals the colours the round would have dealt.
    static Colors DrawColors(Platform::Random& random)
    {
        std::array<Defines::BlockColor, 7> colors = ShapeColors;
        Extensions::Shuffle(random, std::span<Defines::BlockColor>(colors));
        return {colors[0], colors[1], colors[2]};
    }

    // The spawner's pick and its revive pick on either form of the board.
    static Ids Pick(DynamicShapeSpawner& spawner, std::span<const uint8_t> filled, Defines::ShapeSpawnDifficulty tier,
                    bool isReachedMinAchieve)
    {
        return spawner.GetDynamicShapeIds(filled, tier, isReachedMinAchieve);
    }
    static Ids Pick(DynamicShapeSpawner& spawner, std::span<const uint32_t> filledRows,
                    Defines::ShapeSpawnDifficulty tier, bool isReachedMinAchieve)
    {
        return spawner.GetDynamicShapeIdsFromRows(filledRows, tier, isReachedMinAchieve);
    }
    static Ids PickRevive(DynamicShapeSpawner& spawner, std::span<const uint8_t> filled)
    {
        return spawner.GetReviveShapeIds(filled);
    }
    static Ids PickRevive(DynamicShapeSpawner& spawner, std::span<const uint32_t> filledRows)
    {
        return spawner.GetReviveShapeIdsFromRows(filledRows);
    }

    // A round's first wave: picked in pick order, not shuffled.
    template <typename Board>
    static Wave FirstWave(DynamicShapeSpawner& spawner, Platform::Random& random, Board filled,
                          Defines::ShapeSpawnDifficulty tier)
    {
        Wave wave;
        wave.ShapeIds = Pick(spawner, filled, tier, false);
        wave.ShapeColors = DrawColors(random);
        return wave;
    }
    // Every later wave: picked, then shuffled across the slots.
    template <typename Board>
    static Wave NextWave(DynamicShapeSpawner& spawner, Platform::Random& random, Board filled,
                         Defines::ShapeSpawnDifficulty tier)
    {
        Wave wave;
        wave.ShapeIds = Pick(spawner, filled, tier, true);
        Extensions::Shuffle(random, std::span<int>(wave.ShapeIds));
        wave.ShapeColors = DrawColors(random);
        return wave;
    }
    // The revive wave: the shape of most line completions and id 0 twice, shuffled.
    template <typename Board>
    static Wave ReviveWave(DynamicShapeSpawner& spawner, Platform::Random& random, Board filled)
    {
        Wave wave;
        wave.ShapeIds = PickRevive(spawner, filled);
        Extensions::Shuffle(random, std::span<int>(wave.ShapeIds));
        wave.ShapeColors = DrawColors(random);
        return wave;
    }
};

} // namespace DrennGames
