// Season loading at start-up: LoadAllSeasonData over 5 seasons of 10 levels
// (decrypt, parse, checks), each level a busy 10 x 10 board with gears,
// bubbles, fixed waves and a collect mission. Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include "Entities/SeasonDataLoader.h"
#include "Utils/EncDec.h"

using namespace DrennGames;
using namespace DrennGames::Defines;

namespace {
// Builds fifty levels in memory and times how long the season loader takes to bring them in.
// BusyLevel fills one level, and only the season and level numbers differ between calls; the
// level's JSON is then encrypted and stored under its season. The benchmark prepares this input
// once, before timing starts, and hands it to a new loader in each iteration, so nothing loaded
// earlier can shorten the work.
LevelData BusyLevel(int season, int number)
{
    LevelData d;
    d.Clear();
    d.SeasonNumber = season;
    d.LevelNumber = number;
    d.SetSize(10, 10);
    // Rows 6 to 9 are filled, forty blocks in all. Cells where r + c is a multiple of 5 hold
    // jewels, so row 6 has them in columns 4 and 9; colour values run from 1 to 7, and the bottom
    // row lies under ice.
    for (int r = 6; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            d.ExistBlockDataList->push_back({r, c, (r + c) % 5 == 0 ? BlockType::Jewel : BlockType::Normal,
                                             static_cast<BlockColor>(1 + (r + c) % 7), 0,
                                             r == 9 ? LayerType::Ice1Layer : LayerType::None});
    d.ExistGearDataList->push_back(
        {GearType::BoxLemon, LayerType::None, std::vector<Platform::Vector2Int>{{2, 2}, {2, 3}, {3, 2}, {3, 3}}, 1, 4});
    d.ExistGearDataList->push_back(
        {GearType::Rocket, LayerType::None, std::vector<Platform::Vector2Int>{{0, 9}}, 2, 1});
    for (int c = 0; c < 10; c += 2) d.ExistBubbleDataList->push_back({5, c});
    for (int wave = 0; wave < 4; ++wave)
        d.WaveCountSpecifiedShapeSpawnData->push_back({wave, true, ShapeSpawnDifficulty::None,
                                                       std::vector<ShapeData>{{1, 1, false, BlockColor::Red},
                                                                              {9, 1, true, BlockColor::None},
                                                                              {-1, 1, true, BlockColor::None}}});
    // Ids 0 to 29, with a second value that cycles through 1, 2 and 3: id 4 gets 1 + 4 % 3 = 2.
    std::vector<ShapeData> table;
    for (int id = 0; id < 30; ++id) table.push_back({id, 1 + id % 3, false, BlockColor::None});
    d.FailedCountSpecifiedShapeSpawnData->push_back({0, false, ShapeSpawnDifficulty::Hard, table});
    d.Achievement = Achievement{AchievementType::Collect,
                                std::vector<CollectData>{{BlockType::Jewel, BlockColor::Red, GearType::None, 10, 1},
                                                         {BlockType::Gear, BlockColor::None, GearType::BoxLemon, 4, 1}},
                                30};
    d.CustomTargetPriorityTypes =
        std::vector<TargetPriorityType>{TargetPriorityType::BoxLemon, TargetPriorityType::Jewel};
    return d;
}

void BM_LoadAllSeasonData_50Levels(benchmark::State& state)
{
    std::vector<Scriptable::TextAssetsEntity> seasons;
    for (int season = 1; season <= 5; ++season) {
        Scriptable::TextAssetsEntity entity{season, {}};
        for (int level = 1; level <= 10; ++level)
            entity.TextAssets.push_back({"level", EncDec::Encrypt(BusyLevel(season, level).ToJson())});
        seasons.push_back(std::move(entity));
    }
    for (auto _ : state) {
        SeasonDataLoader loader;
        // Not moved, because the next iteration needs the same input; the assignment is timed
        // together with the load.
        loader.levelDataJsonTextEntities = seasons;
        benchmark::DoNotOptimize(loader.LoadAllSeasonData());
    }
}
BENCHMARK(BM_LoadAllSeasonData_50Levels)->Unit(benchmark::kMillisecond);
} // namespace
