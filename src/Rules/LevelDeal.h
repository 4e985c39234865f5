#pragma once
// LevelDeal: what a journey wave offers, as rules on plain data, for the
// tray (ShapeSpawner's level mode) and the rules engine alike:
//   - the tier: the level's base tier one step lower per six failures;
//   - a fixed wave of the level for this wave number (ids, colours, random
//     order and random ids as the level asks), or else the board-aware pick
//     shuffled across the slots with three different colours;
//   - the special cells of a wave: a jewel the mission still wants or a
//     rocket, on one cell of a shape, by the level's chances;
//   - whether the mission is 30 % done (the pick leans on it).
// Every draw comes from the round's rules generator in a fixed order, so
// one seed deals the same waves on either side.
#include <optional>
#include <span>
#include <vector>

#include "Core/Enums.h"
#include "Entities/Achievement.h"
#include "Entities/ShapeSpawnData.h"
#include "Platform/Random.h"
#include "Rules/ClassicDeal.h"
#include "Rules/GlobalShapeList.h"

namespace DrennGames {

class LevelDeal {
public:
    using Ids = ClassicDeal::Ids;
    using Colors = ClassicDeal::Colors;
    using Wave = ClassicDeal::Wave;
    static constexpr int difficultyDecreaseCount = 6;
    static constexpr double achievementReachedMinRatio = 0.3;

    static Defines::ShapeSpawnDifficulty LevelDifficulty(Defines::ShapeSpawnDifficulty levelDifficulty,
                                                         int failedCount);
    static bool IsReachedAchievement(const std::optional<Achievement>& achievement, int currentScore,
                                     int collectedCount);

    // The fixed wave of this wave number, or null.
    static const ShapeSpawnData* FixedSet(const std::optional<std::vector<ShapeSpawnData>>& sets, int waveNumber);
    static Wave FixedWave(const ShapeSpawnData& set, int waveNumber, const GlobalShapeList* catalogue,
                          Platform::Random& random);
    // Any of the seven shape colours.
    static Defines::BlockColor DrawColor(Platform::Random& random);
    template <typename Board>
    static Wave DynamicWave(DynamicShapeSpawner& spawner, Platform::Random& random, Board filled,
                            Defines::ShapeSpawnDifficulty tier, bool isReachedMinAchieve)
    {
        Wave wave;
        wave.ShapeIds = ClassicDeal::Pick(spawner, filled, tier, isReachedMinAchieve);
        Extensions::Shuffle(random, std::span<int>(wave.ShapeIds));
        wave.ShapeColors = ClassicDeal::DrawColors(random);
        return wave;
    }

    // Weighted draws over the jewel (and for RaffleData rocket) entries.
    static Defines::BlockColor RaffleColor(Platform::Random& random, std::span<const CollectData> datas);
    static const CollectData* RaffleData(Platform::Random& random, std::span<const CollectData> datas);

    // The special cell a dealt shape gets: Index -1 for none, else a jewel
    // of Color or (Type Gear) a rocket on shape cell Index.
    struct Special {
        int Index = -1;
        Defines::BlockType Type = Defines::BlockType::Normal;
        Defines::BlockColor Color = Defines::BlockColor::None;
    };
    // For the shapes dealt, in slot order (cellCounts: each one's cells), what
    // the mission and the rocket chance give them. `jewels` is the caller's scratch.
    static void Decorate(const std::optional<Achievement>& achievement, bool rocketsOn, float rocketChance,
                         std::span<const Defines::BlockColor> completedJewelColors, std::span<const int> cellCounts,
                         Platform::Random& random, std::span<Special> specials, std::vector<CollectData>& jewels);
};

} // namespace DrennGames
