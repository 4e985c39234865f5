/*
 * Prepares boards for the simulator and the scene that holds them. A board comes from a JSON file,
 * checked record by record, or from a seeded draw; either way it is a list of block records that
 * SetBlocks hands to the cells of a SimWorld. The world's constructor sets the resources,
 * registers the cell pool, generates the board and adds the spawner, then publishes itself through
 * the shared IShapeSpawnerContext::Inst pointer. The destructor takes that pointer back.
 */
#include "SimWorld.h"

#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Entities/RecordRepair.h"
#include "Platform/Random.h"
#include "Platform/Resources.h"
#include "Platform/TextFile.h"
#include "Rules/Block.h"
#include "Rules/ContentsServices.h"
#include "Utils/JsonParser.h"

namespace PlorrixSim {

using namespace DrennGames;
namespace fs = std::filesystem;

bool LoadBoardFile(const std::string& path, int boardSize, std::vector<ExistBlockData>& blocks, std::string& error)
{
    const auto text = Platform::ReadTextFile(path, DrennGames::JsonParser::ToolInput.MaxBytes, error);
    if (!text) return false;
    std::string why;
    const auto parsed = DrennGames::JsonParser::Parse(*text, DrennGames::JsonParser::ToolInput, why);
    if (!parsed) {
        error = path + ": not valid JSON (" + why + ")";
        return false;
    }
    const nlohmann::json& doc = *parsed;
    const nlohmann::json* list = &doc;
    if (doc.is_object()) {
        list = nullptr;
        // The first name that is present and not null wins: an object with both lists uses
        // "ExistBlockDataList", and a null there falls through to "ExistBlocks".
        for (const char* member : {"ExistBlockDataList", "ExistBlocks"})
            if (auto it = doc.find(member); it != doc.end() && !it->is_null()) {
                list = &*it;
                break;
            }
        if (!list) {
            error = path + ": no \"ExistBlockDataList\" or \"ExistBlocks\" list in the object";
            return false;
        }
    }
    if (!list->is_array()) {
        error = path + ": the block list is not a JSON array";
        return false;
    }
    // The caller's list is emptied only once an array has been found. A bad record further on
    // leaves the earlier ones in it, so the list counts only when true is returned.
    blocks.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& element = (*list)[i];
        if (!element.is_object()) {
            error = path + ": block " + std::to_string(i) + " is not an object";
            return false;
        }
        // The record reader keeps a default for a member of the wrong type; a board written by hand says what it means.
        for (const char* member : {"RowId", "ColumnId", "BlockType", "BlockColor", "BlockId", "LayerType"})
            if (const auto it = element.find(member); it != element.end() && !it->is_number_integer()) {
                error = path + ": block " + std::to_string(i) + " " + member + " is not a whole number";
                return false;
            }
        ExistBlockData block;
        ReadJson(element, block);
        std::string why;
        if (!RecordRepair::IsPlayableBlock(block, boardSize, why)) {
            error = path + ": block " + std::to_string(i) + " " + why;
            return false;
        }
        blocks.push_back(block);
    }
    return true;
}

std::vector<ExistBlockData> RandomBoard(int rows, int columns, int count, uint64_t seed)
{
    std::vector<int> cells(static_cast<size_t>(rows * columns));
    std::iota(cells.begin(), cells.end(), 0);
    Platform::Random random(seed);
    // Partial Fisher-Yates: the first `count` cells are a uniform choice.
    for (int i = 0; i < count && i < static_cast<int>(cells.size()); ++i) {
        // Cells before i are already chosen, so the draw starts at i and no cell can come twice.
        // The result is used as an index, so the upper end has to be exclusive.
        const int j = random.Range(i, static_cast<int>(cells.size()));
        std::swap(cells[static_cast<size_t>(i)], cells[static_cast<size_t>(j)]);
    }
    std::vector<ExistBlockData> blocks;
    for (int i = 0; i < count && i < static_cast<int>(cells.size()); ++i) {
        const int cell = cells[static_cast<size_t>(i)];
        // Cells are numbered row by row: with 8 columns, cell 19 is row 2, column 3.
        blocks.push_back(
            ExistBlockData::CreateNormalBlockData(cell / columns, cell % columns, Defines::BlockColor::Blue, 0));
    }
    return blocks;
}

SimWorld::SimWorld(const std::string& dataDir, int rows, int columns)
{
    engine.SetResources(std::make_unique<Platform::FileResourceStore>(dataDir));
    Platform::Node* prefabs = engine.CreateRoot("Prefabs", false);
    ContentsServices::RegisterPool("CellBlock", Block::CreatePrefab(prefabs));
    Platform::Node* canvas = engine.CreateCanvas("Canvas");
    board = canvas->CreateChild("Board")->AddComponent<GameBoard>();
    board->GenerateBoard(rows, columns);
    spawner = canvas->CreateChild("ShapeSpawner")->AddComponent<ShapeSpawner>();
    IShapeSpawnerContext::Inst = this;
}

SimWorld::~SimWorld()
{
    // Another world made later may have taken the pointer over. Clearing it only when it is still
    // ours leaves that world connected, and no pointer to this destroyed one stays behind.
    if (IShapeSpawnerContext::Inst == this) IShapeSpawnerContext::Inst = nullptr;
}

void SimWorld::SetBlocks(const std::vector<ExistBlockData>& blocks)
{
    GameBoard::SetExistDatasOnBoard(board->SpawnedCellBlocks(), &blocks, nullptr, nullptr, false);
}

int SimWorld::FilledCount() const
{
    int count = 0;
    // Counts what the cells hold now, not how many records were passed to SetBlocks.
    for (const Block* cell : board->SpawnedCellBlocks()) count += cell->IsFilled ? 1 : 0;
    return count;
}

} // namespace PlorrixSim
