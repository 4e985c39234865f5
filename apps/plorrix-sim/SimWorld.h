#pragma once
// SimWorld: one headless game world for the simulator's commands: an engine
// on the virtual clock, the shipped data as its resource store, the cell
// pool, a board of the asked size and the tray spawner beside it. A scene
// controller stand-in reports the score the spawner deals at.
#include <memory>
#include <string>
#include <vector>

#include "Entities/ExistBlockData.h"
#include "Platform/Engine.h"
#include "Rules/GameBoard.h"
#include "Rules/IShapeSpawnerContext.h"
#include "Rules/ShapeSpawner.h"

namespace PlorrixSim {

// Reads a board file: a JSON array of ExistBlockData records, or an object
// holding one under "ExistBlockDataList" (a level) or "ExistBlocks" (a saved game).
// Every record must be one the board can hold on a side of `boardSize`:
// a block the board would refuse is named in `error`, not met later.
bool LoadBoardFile(const std::string& path, int boardSize, std::vector<DrennGames::ExistBlockData>& blocks,
                   std::string& error);

// `count` distinct cells of a rows x columns board, drawn uniformly from `seed`, as normal blocks.
std::vector<DrennGames::ExistBlockData> RandomBoard(int rows, int columns, int count, uint64_t seed);

class SimWorld : public DrennGames::IShapeSpawnerContext {
public:
    SimWorld(const std::string& dataDir, int rows, int columns);
    ~SimWorld() override;

    int score = 0;
    int CurrentScore() const override { return score; }

    Platform::Engine& Engine() { return engine; }
    DrennGames::GameBoard& Board() { return *board; }
    DrennGames::ShapeSpawner& Spawner() { return *spawner; }
    const std::vector<DrennGames::Block*>& Cells() const { return board->SpawnedCellBlocks(); }
    // Puts the records on the board (off-board ones are skipped).
    void SetBlocks(const std::vector<DrennGames::ExistBlockData>& blocks);
    int FilledCount() const;

private:
    Platform::Engine engine;
    DrennGames::GameBoard* board = nullptr;
    DrennGames::ShapeSpawner* spawner = nullptr;
};

} // namespace PlorrixSim
