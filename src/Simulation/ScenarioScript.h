#pragma once
// ScenarioScript: what classic and journey scenarios share. A scenario is a
// JSON object with a "seed" and a list of "steps"; a step may force the tray
// (up to three [id, colour] slots, -1 for an empty one), then drops the shape
// of a slot with its first cell over a board cell. Every step is checked
// before the first line is printed; each played step prints one JSON line
// that starts with Placement::Line.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Rules/GameBoard.h"
#include "Rules/GamePlay.h"
#include "Rules/GlobalShapeList.h"
#include "Rules/ShapeSpawner.h"
#include "Utils/JsonFields.h"

namespace DrennGames::Simulation {

// A scenario refused before or while it plays; the message says where.
struct ScenarioError {
    std::string message;
};

// Runs a scenario; a refusal or malformed JSON is exit code 1 (the work failed) with `error` set.
template <class Play>
int GuardScenario(std::string& error, Play&& play)
{
    try {
        return play();
    } catch (const ScenarioError& e) {
        error = e.message;
        return 1;
    } catch (const nlohmann::json::exception& e) {
        error = std::string("malformed scenario: ") + e.what();
        return 1;
    }
}

struct ScenarioStep {
    std::optional<ShapeSpawner::Ids> ids; // the forced tray, if any
    ShapeSpawner::Colors colors{Defines::BlockColor::Red, Defines::BlockColor::Orange, Defines::BlockColor::Yellow};
    int slot = 0, row = 0, column = 0;
};

// Refuses a scenario that is not an object with "seed" and "steps".
void CheckScenarioShape(const nlohmann::json& scenario);
std::vector<ScenarioStep> ReadScenarioSteps(const nlohmann::json& steps);
// Refuses a forced tray that names a shape the catalogue (when null: any) lacks.
void CheckTrayShapes(const std::vector<ScenarioStep>& steps, const GlobalShapeList* catalogue);

// What dropping a step's shape did; all empty when it did not land.
struct Placement {
    bool placed = false;
    int cells = 0;
    std::vector<int> rows;
    std::vector<int> columns;
    // The first fields of the step's line.
    nlohmann::ordered_json Line(size_t step) const;
};

// Drags the shape until its first cell is over (row, column) and lets go.
Placement DropShape(GamePlay& player, GameBoard& board, Shape& shape, int row, int column);

// The tray shape a step drops, after forcing the step's tray.
template <class Session>
Shape& ShapeForStep(Session& session, const ScenarioStep& step, size_t index)
{
    if (step.ids) {
        session.scene.Tray->ForceTray(*step.ids, step.colors);
        session.Frames(1);
    }
    Shape* shape = session.scene.Tray->GetShapeInSlot(step.slot);
    if (!shape)
        throw ScenarioError{"step " + std::to_string(index) + ": slot " + std::to_string(step.slot) + " is empty"};
    return *shape;
}

// Frames after a drop: the clears and the refill, then long enough for the
// no-space check to end the round; or the flight of a shape back to its slot.
template <class Session>
void SettleAfterDrop(Session& session, bool placed)
{
    if (placed) {
        session.Settle();
        for (int f = 0; f < 20 && !session.IsOver(); ++f) session.Frames(1);
        session.Settle();
    } else {
        session.Frames(20);
    }
}

template <class T>
nlohmann::ordered_json RecordsJson(const std::vector<T>& records)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const T& record : records) {
        nlohmann::ordered_json item;
        WriteJson(item, record);
        list.push_back(std::move(item));
    }
    return list;
}

} // namespace DrennGames::Simulation
