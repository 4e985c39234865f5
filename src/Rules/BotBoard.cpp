/*
 * Builds a bot's model of the board from a live game, a bare view or the rules engine, and plays
 * placements on it to see what they bring. The live and engine readers pass their cells through
 * the same CellRead, which ReadCell turns into hits to take and a value per hit, so both sources
 * are weighed alike. Place changes the grid, the cells and the combo state together and cannot be
 * undone, so a caller tries a placement on a copy. The target sums then weigh the hits still left.
 */
#include "Rules/BotBoard.h"

#include "Rules/Block.h"
#include "Rules/ClassicBot.h"
#include "Rules/GameBoard.h"
#include "Rules/GamePlay.h"
#include "Rules/Gear.h"
#include "Rules/LevelEngine.h"
#include "Rules/LevelPlay.h"
#include "Rules/MissionState.h"

namespace DrennGames {

using Defines::BlockType;
using Defines::GearType;

namespace {

// What a bot reads of one board cell, from the scene's cell or the engine's.
struct CellRead {
    bool hasBubble = false;
    Defines::LayerType layer = Defines::LayerType::None;
    bool isFilled = false;
    BlockType type = BlockType::Empty;
    Defines::BlockColor color = Defines::BlockColor::None;
    GearType gear = GearType::None;
    int lemonCount = -1; // the lemons left of a lemon box, -1 for any other cell
};

// What one hit on each part of this cell brings to the open collect targets.
void ValueCell(BotBoard::Cell& cell, const CellRead& block, const std::vector<CollectSlot>& slots)
{
    for (const CollectSlot& slot : slots) {
        // Slots that are not open add no value. The values below are set to 1, not summed, so two
        // open slots that want the same cell still value its hit at 1.
        if (!slot.IsOpen()) continue;
        if (slot.BlockType == BlockType::Gear && slot.GearType == GearType::Bubble) {
            if (block.hasBubble) cell.bubbleValue = 1;
        } else if (slot.BlockType == BlockType::Gear && slot.GearType == GearType::Ice1Layer) {
            // The slot is met by ice of whatever depth: the test is for a layer other than None.
            if (block.layer != Defines::LayerType::None) cell.iceValue = 1;
        } else if (slot.BlockType == BlockType::Gear) {
            if (block.isFilled && block.gear == slot.GearType) cell.coreValue = 1;
        } else if (block.isFilled && block.type == slot.BlockType && block.color == slot.BlockColor) {
            cell.coreValue = 1;
        }
    }
}

void ReadCell(BotBoard::Cell& cell, const CellRead& block, const std::vector<CollectSlot>& slots)
{
    cell.bubble = block.hasBubble ? 1 : 0;
    // The enum's number is used as the count of hits, so the values of LayerType must keep step
    // with the layers left.
    cell.ice = static_cast<uint8_t>(block.layer);
    // A lemon box takes a hit per lemon, and one if none are left: 3 lemons give core 3, 0 lemons
    // give core 1. A cell that is not filled keeps core 0.
    if (block.isFilled) cell.core = block.lemonCount >= 0 ? static_cast<uint8_t>(std::max(1, block.lemonCount)) : 1;
    ValueCell(cell, block, slots);
}

const std::vector<CollectSlot>& NoSlots()
{
    // Static, so the reference the readers bind to it stays valid after the call.
    static const std::vector<CollectSlot> none;
    return none;
}

} // namespace

BotBoard BotBoard::Read(const GamePlay& player)
{
    BotBoard out;
    out.grid = player.ReadGrid(false);
    out.combo = player.CurrentComboCount();
    out.comboArmed = player.IsComboBegan();
    out.comboLeft = player.ComboDurationCount();
    const auto* level = dynamic_cast<const LevelPlay*>(&player);
    const MissionState* mission = level ? level->panelAchievement : nullptr;
    // True when there is no level or no mission, so the next line does not reach through a null
    // mission.
    out.isScoreMission = !mission || mission->AchievementType != Defines::AchievementType::Collect;
    const std::vector<CollectSlot>& slots = out.isScoreMission ? NoSlots() : mission->SpawnedCollectSlots();
    const int rows = std::min(out.grid.Rows(), 12), columns = std::min(out.grid.Columns(), 12);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Block* block = nullptr;
            if (!player.board || !player.board->TryGetBlockByRowColumn(r, c, block) || !block) continue;
            // A lemon box without its GearData reads as an ordinary filled cell of one hit.
            const bool isLemon = block->GearType == GearType::BoxLemon && block->GearData;
            ReadCell(out.At(r, c),
                     {block->HasBubble, block->LayerType, block->IsFilled, block->BlockType, block->BlockColor,
                      block->GearType, isLemon ? block->GearData->Count() : -1},
                     slots);
        }
    return out;
}

BotBoard BotBoard::Read(const BotView& view)
{
    // Filled cells take one hit and carry no value, and isScoreMission keeps its default of true.
    BotBoard out;
    out.grid = view.Grid;
    out.combo = view.ComboCount;
    out.comboArmed = view.IsComboBegan;
    out.comboLeft = view.ComboDuration;
    const int rows = std::min(out.grid.Rows(), 12), columns = std::min(out.grid.Columns(), 12);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (out.grid.IsFilled(r, c)) out.At(r, c).core = 1;
    return out;
}

BotBoard BotBoard::Read(const BotView& view, const LevelEngine& engine)
{
    BotBoard out;
    out.grid = view.Grid;
    out.combo = view.ComboCount;
    out.comboArmed = view.IsComboBegan;
    out.comboLeft = view.ComboDuration;
    out.isScoreMission = engine.MissionType() != Defines::AchievementType::Collect;
    const std::vector<CollectSlot>& slots = out.isScoreMission ? NoSlots() : engine.CollectSlots();
    // The loop runs over the engine's sides while At steps by the grid's width, so the view must
    // come from the same board as the engine.
    const int rows = std::min(engine.Rows(), 12), columns = std::min(engine.Columns(), 12);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const LevelEngine::Cell& cell = engine.CellAt(r, c);
            const bool isLemon = cell.Gear == GearType::BoxLemon && cell.GearIndex >= 0;
            ReadCell(out.At(r, c),
                     {cell.HasBubble, cell.Layer, cell.IsFilled, cell.Type, cell.Color, cell.Gear,
                      isLemon ? engine.GearOf(cell).Count : -1},
                     slots);
        }
    return out;
}

BotBoard::Outcome BotBoard::Place(const BoardGrid::Footprint& shape, GridCell anchor)
{
    Outcome outcome;
    grid.Place(shape, anchor);
    for (int r = 0; r < shape.height; ++r)
        for (int c = 0; c < shape.width; ++c)
            if ((shape.rows[static_cast<size_t>(r)] >> c) & 1u) {
                Cell& cell = At(anchor.Row + shape.top + r, anchor.Column + shape.left + c);
                // The new block takes one hit and meets no target: clearing it later can add
                // points but no collected value.
                cell.core = 1;
                cell.coreValue = 0;
            }
    uint32_t fullRows = 0, fullColumns = 0;
    // This finds all full lines on the board, not just those through the shape.
    grid.FullLineBits(fullRows, fullColumns);
    outcome.lines = BitCount(fullRows) + BitCount(fullColumns);
    const int rows = grid.Rows(), columns = grid.Columns();
    // The cells of the full lines in board order (the mission sums keep that
    // order); most placements break nothing and skip the walk.
    const uint32_t everyColumn = columns >= 32 ? ~0u : (1u << columns) - 1u;
    // Walking by row hits a cell once even where lines cross. With row 2 and column 4 full on a
    // 9x9 board, lines is 2 and the walk visits 9 + 8 = 17 cells.
    for (int r = 0; r < rows && (fullRows | fullColumns) != 0; ++r)
        for (uint32_t hit = ((fullRows >> r) & 1u) ? everyColumn : fullColumns; hit != 0; hit &= hit - 1) {
            const int c = __builtin_ctz(hit);
            Cell& cell = At(r, c);
            // One hit takes one step off the outermost part left. A cell with ice 2 and core 1
            // needs three hits, and stays taken in the grid after the first two.
            if (cell.bubble) {
                cell.bubble = 0;
                outcome.collected += cell.bubbleValue;
            } else if (cell.ice) {
                --cell.ice;
                outcome.collected += cell.iceValue;
            } else if (cell.core) {
                --cell.core;
                outcome.collected += cell.coreValue;
            }
            // The grid bit is freed only once no part is left, so a cell cleared in part still
            // blocks shapes and still counts towards full lines.
            if (cell.bubble == 0 && cell.ice == 0 && cell.core == 0) {
                cell = Cell{};
                grid.SetFilled(r, c, false);
            }
        }
    // The first clear arms the streak and later ones raise the count: from an unarmed combo of 0,
    // two clears in a row give 0, then 1. A placement without a clear uses up one of comboLeft; at
    // 2, the first such placement leaves 1 and the second ends the streak.
    if (outcome.lines > 0) {
        if (comboArmed)
            ++combo;
        else
            comboArmed = true;
        comboLeft = GamePlay::maxComboDurationCount;
    } else if (--comboLeft <= 0) {
        comboLeft = 0;
        combo = 0;
        comboArmed = false;
    }
    // Comes after the combo update, so a clear is scored with the count it has just raised.
    outcome.points = GamePlay::CalculatePlacementScore(shape.cells, outcome.lines, combo).Total;
    return outcome;
}

float BotBoard::TargetsLeft() const
{
    float left = 0;
    // A cell with two ice layers worth 1 a hit over a block worth 0 adds 2.
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Columns(); ++c) left += At(r, c).Remaining();
    return left;
}

float BotBoard::TargetPressure() const
{
    // A cell's value is counted in its row and again in its column, weighted by the square of how
    // full that line is. In a row of 8 worth 2, 4 filled cells give 2 * 0.25 = 0.5 and 6 give 2 *
    // 0.5625 = 1.125. Missing cells count as filled here.
    const int rows = grid.Rows(), columns = grid.Columns();
    float pressure = 0;
    for (int r = 0; r < rows; ++r) {
        float value = 0;
        int taken = 0;
        for (int c = 0; c < columns; ++c) {
            value += At(r, c).Remaining();
            taken += grid.IsFilled(r, c) ? 1 : 0;
        }
        const float full = static_cast<float>(taken) / static_cast<float>(columns);
        pressure += value * full * full;
    }
    for (int c = 0; c < columns; ++c) {
        float value = 0;
        int taken = 0;
        for (int r = 0; r < rows; ++r) {
            value += At(r, c).Remaining();
            taken += grid.IsFilled(r, c) ? 1 : 0;
        }
        const float full = static_cast<float>(taken) / static_cast<float>(rows);
        pressure += value * full * full;
    }
    return pressure;
}

} // namespace DrennGames
