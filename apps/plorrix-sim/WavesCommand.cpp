/*
 * Registers the waves subcommand and runs it. CLI11 parses into a shared options struct; RunWaves
 * then loads or draws a board, puts it into a SimWorld and prints one JSON line per wave. The
 * board is set once, before the first deal, and this code places no shapes between waves. One seed
 * serves both the random board and the spawner, each through its own generator, so drawing more
 * cells does not shift the spawner's sequence.
 */
#include "WavesCommand.h"

#include <cmath>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "Core/Extensions.h"
#include "Entities/BoardSize.h"
#include "Entities/ClassicModeData.h"
#include "SimWorld.h"
#include "common/PlorrixCli.h"

namespace PlorrixSim {

using namespace DrennGames;

namespace {

struct WavesOptions {
    int tier = 0;
    uint64_t seed = 1;
    int count = 10;
    // The negative default is outside the accepted 0 to 1 and is never turned into cells: fill is
    // read only when no board file was given.
    double fill = -1.0;
    std::string boardFile;
};

int RunWaves(const WavesOptions& options, const std::string& dataDir)
{
    std::vector<ExistBlockData> blocks;
    const int side = BoardSize::Classic;
    if (!options.boardFile.empty()) {
        std::string error;
        if (!LoadBoardFile(options.boardFile, side, blocks, error)) {
            std::cerr << "plorrix-sim waves: " << error << "\n";
            return 1;
        }
    } else {
        // Rounds to the nearest whole cell: on the 8x8 board 0.7 gives 44.8, so 45 cells, where a
        // plain cast would give 44.
        const int cells = static_cast<int>(std::lround(options.fill * side * side));
        blocks = RandomBoard(side, side, cells, options.seed);
    }

    SimWorld world(dataDir, side, side);
    world.SetBlocks(blocks);
    // The cast itself checks nothing; the 1 to 8 range on --tier keeps the number within the
    // tiers.
    const auto tier = static_cast<Defines::ShapeSpawnDifficulty>(options.tier);
    world.score = ShapeSpawner::GetClassicMinimumScore(tier);
    // The waves are one round's: its rules generator starts from the seed.
    Platform::Random rulesRandom(options.seed);

    // A game resumed at the tier's lowest score with an empty tray: the
    // spawner holds that tier's table alone and deals the first wave at once.
    ClassicModeData record;
    record.IsExistPlayData = true;
    record.Score = world.score;
    ShapeSpawner& spawner = world.Spawner();
    // Handed over before Initialize, because the first wave is dealt there and has to draw from
    // the seeded generator too.
    spawner.UseRulesRandom(rulesRandom);
    spawner.Initialize(&record, world.Cells(), false);
    // Tested before the loop, so missing data ends with an error and no wave lines on stdout.
    if (!spawner.GetGlobalShapeList() || spawner.ClassicShapeDataDictionary().count(tier) == 0) {
        std::cerr << "plorrix-sim waves: the shape catalogue or the tier table is missing under " << dataDir << "\n";
        return 1;
    }

    for (int wave = 0; wave < options.count; ++wave) {
        // Wave 0 was already dealt by Initialize, so a count of 10 prints ten lines but respawns
        // nine times.
        if (wave > 0) spawner.RespawnShapesInClassic(world.Cells(), true);
        nlohmann::ordered_json line;
        line["wave"] = spawner.WaveCount();
        line["tier"] = static_cast<int>(spawner.Difficulty());
        line["setType"] = static_cast<int>(spawner.GetDynamicShapeSpawner()->LastSetType());
        line["ids"] = spawner.LastWaveIds();
        nlohmann::ordered_json colors = nlohmann::ordered_json::array();
        for (auto color : spawner.LastWaveColors()) colors.push_back(static_cast<int>(color));
        line["colors"] = colors;
        std::cout << line.dump() << "\n";
    }
    std::cout.flush();
    // After the flush the stream's state tells whether a write failed, for example on a full disk;
    // cut-off output then does not exit with 0.
    return std::cout ? 0 : 1;
}

} // namespace

SimCommand AddWavesCommand(CLI::App& app)
{
    // Parsing writes into these fields after this function has returned. The run lambda holds a
    // copy of the shared pointer and so keeps them alive.
    auto options = std::make_shared<WavesOptions>();
    auto* waves =
        app.add_subcommand("waves", "Deal N classic waves of a tier on a fixed board; one JSON line per wave");
    waves->add_option("--tier", options->tier, "classic tier, 1 (Starter) to 8 (SuperHell3)")
        ->required()
        ->check(PlorrixCli::Between(1, 8));
    waves->add_option("--seed", options->seed, "random seed of the board and the spawner")->capture_default_str();
    waves->add_option("--count", options->count, "number of waves")
        ->capture_default_str()
        ->check(PlorrixCli::Between(1, 1000000));
    auto* source = waves->add_option_group("board", "the board the waves are dealt on (exactly one)");
    source->add_option("--fill", options->fill, "share of filled cells of a random 8x8 board, 0 to 1")
        ->check(PlorrixCli::Between(0.0, 1.0));
    source
        ->add_option("--board", options->boardFile,
                     "JSON file with the board's ExistBlockData records (a list, a level or a saved game)")
        ->check(PlorrixCli::InputFileCheck());
    // CLI11 then refuses both sources together as well as neither, which lets RunWaves decide by
    // the board file's name alone.
    source->require_option(1);
    return {waves, [options](const std::string& dataDir) { return RunWaves(*options, dataDir); }};
}

} // namespace PlorrixSim
