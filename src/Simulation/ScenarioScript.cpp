/*
 * Turns scenario JSON into typed steps and plays a step's drop on the board. CheckScenarioShape
 * must pass first, because ReadScenarioSteps takes the list it vouches for; CheckTrayShapes then
 * looks at the steps that were read. These checks throw ScenarioError, which GuardScenario turns
 * into an exit code and a message. DropShape does not throw that error: a shape that cannot land
 * yields an empty Placement, which Line prints like any other.
 */
#include "Simulation/ScenarioScript.h"

#include <climits>

#include "Rules/IClassicSpawner.h"

namespace DrennGames::Simulation {

using namespace Defines;
using JsonValue = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace {

// An integer that fits an int; 2^40 is an error, never a wrapped row 0.
int IntValue(const JsonValue& value, const std::string& what)
{
    if (!value.is_number_integer()) throw ScenarioError{what + " must be an integer"};
    // The library stores integers as signed or unsigned, so each is compared in its own type.
    // 18446744073709551615 read as int64_t would be -1 and pass.
    const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                                 : value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX;
    if (!fits) throw ScenarioError{what + " is too large"};
    return static_cast<int>(value.get<int64_t>());
}

int IntMember(const JsonValue& object, const char* name, const std::string& where)
{
    // Looked up before indexing, as operator[] on a const object requires the key to exist.
    if (!object.contains(name)) throw ScenarioError{where + ": \"" + name + "\" must be an integer"};
    return IntValue(object[name], where + ": \"" + name + "\"");
}

ScenarioStep ReadStep(const JsonValue& item, const std::string& where)
{
    if (!item.is_object()) throw ScenarioError{where + ": must be an object"};
    ScenarioStep step;
    // Row and column need only fit an int here; whether the board has such a cell is found out in
    // DropShape.
    step.slot = IntMember(item, "slot", where);
    step.row = IntMember(item, "row", where);
    step.column = IntMember(item, "column", where);
    if (step.slot < 0 || step.slot >= IClassicSpawner::SlotCount)
        throw ScenarioError{where + ": \"slot\" must be 0, 1 or 2"};
    // Without "tray" ids stays unset, and ShapeForStep uses the tray as it stands.
    if (!item.contains("tray")) return step;
    const JsonValue& tray = item["tray"];
    if (!tray.is_array() || tray.size() > 3) throw ScenarioError{where + ": \"tray\" must list up to three slots"};
    // Slots the list leaves out stay empty: one entry [5, 2] gives ids {5, -1, -1}, and an empty
    // list forces three empty slots.
    ShapeSpawner::Ids ids{-1, -1, -1};
    for (size_t s = 0; s < tray.size(); ++s) {
        const JsonValue& slot = tray[s];
        if (!slot.is_array() || slot.size() != 2 || !slot[0].is_number_integer() || !slot[1].is_number_integer())
            throw ScenarioError{where + ": tray slot " + std::to_string(s) + " must be [id, colour]"};
        ids[s] = IntValue(slot[0], where + ": tray slot " + std::to_string(s) + " id");
        const int color = IntValue(slot[1], where + ": tray slot " + std::to_string(s) + " colour");
        if (ids[s] != -1 && (color < static_cast<int>(BlockColor::Red) || color > static_cast<int>(BlockColor::Purple)))
            throw ScenarioError{where + ": tray slot " + std::to_string(s) + ": colour must be 1 to 7"};
        // An empty slot's colour must be an integer but its range is not checked, so [-1, 99] is
        // accepted and stored as colour 1.
        step.colors[s] = static_cast<BlockColor>(ids[s] == -1 ? 1 : color);
    }
    step.ids = ids;
    return step;
}

} // namespace

void CheckScenarioShape(const JsonValue& scenario)
{
    if (!scenario.is_object()) throw ScenarioError{"the scenario must be a JSON object"};
    if (!scenario.contains("seed") || !scenario["seed"].is_number_unsigned())
        throw ScenarioError{"\"seed\" must be a non-negative integer"};
    if (!scenario.contains("steps") || !scenario["steps"].is_array()) throw ScenarioError{"\"steps\" must be a list"};
}

std::vector<ScenarioStep> ReadScenarioSteps(const JsonValue& steps)
{
    std::vector<ScenarioStep> read;
    for (size_t i = 0; i < steps.size(); ++i) read.push_back(ReadStep(steps[i], "step " + std::to_string(i)));
    return read;
}

// Goes through all steps before any is played, so a bad id in the last one refuses the scenario at
// once. With a null catalogue, -1 is the one id that passes.
void CheckTrayShapes(const std::vector<ScenarioStep>& steps, const GlobalShapeList* catalogue)
{
    for (const ScenarioStep& step : steps)
        if (step.ids)
            for (int id : *step.ids)
                if (id != -1 && (!catalogue || !catalogue->IsExistShape(id)))
                    throw ScenarioError{"tray names shape " + std::to_string(id) + ", which is not in the catalogue"};
}

OrderedJson Placement::Line(size_t step) const
{
    // "lines" counts rows and columns together: rows {3} and columns {0, 5} give 3.
    return OrderedJson{{"step", step}, {"placed", placed},   {"cells", cells},
                       {"rows", rows}, {"columns", columns}, {"lines", static_cast<int>(rows.size() + columns.size())}};
}

Placement DropShape(GamePlay& player, GameBoard& board, Shape& shape, int row, int column)
{
    Placement placement;
    Block* target = nullptr;
    if (!board.TryGetBlockByRowColumn(row, column, target) || !player.SelectShape(&shape, shape.GetNode()->Position()))
        return placement;
    player.DragShapeTo(player.PointerWorldForCell(*target), false);
    // The preview lists are copied while the shape is still held, so the result does not depend on
    // what ReleaseShape does to them.
    placement.cells = static_cast<int>(player.PlaceableBlocksList().size());
    for (const auto& line : player.BreakableRowLines()) placement.rows.push_back(line.front()->RowId);
    for (const auto& line : player.BreakableColumnLines()) placement.columns.push_back(line.front()->ColumnId);
    placement.placed = player.ReleaseShape();
    // A refused release discards the preview, so a shape that hovered with 4 cells still reports
    // 0.
    if (!placement.placed) placement = Placement{};
    return placement;
}

} // namespace DrennGames::Simulation
