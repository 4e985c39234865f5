/*
 * Starts an EditorSession on a temporary folder, feeds it steps as JSON text and keeps the parsed
 * output lines until the next run. The string helpers at the end build the steps, and Steps joins
 * them into the array that Editor::Run takes. Afterwards Describe turns the level's records into
 * one line of text to compare, while BoardShowsRecords holds the cells against the same records.
 * The session lives on between runs, so brush, level and undo history carry over from one Run to
 * the next within a test.
 */
#pragma once
// The editor as a designer drives it, for the tests: a session on a fresh
// data folder, scripts run through the same runner as plorrix-editor
// --script, and short descriptions of the board's records to compare with.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Core/Exceptions.h"
#include "LevelEditor/EditorScript.h"
#include "LevelEditor/EditorSession.h"
#include "LevelEditor/LevelEditorStrings.h"
#include "LevelEditor/LevelFileCheck.h"
#include "LevelEditor/SystemIOUtility.h"
#include "Platform/Log.h"

namespace EditorTest {

using namespace DrennGames;
using namespace DrennGames::Defines;
using namespace DrennGames::LevelEditor;
namespace fs = std::filesystem;

inline const fs::path AssetsDir = fs::path(PLORRIX_SOURCE_DIR) / "assets";

struct TempFolder {
    fs::path path;
    TempFolder()
    {
        // mkdtemp writes the folder's unique name over the six X's, so it needs a buffer it may
        // change: hence data() of a non-const string.
        std::string pattern = (fs::temp_directory_path() / "plorrix-editor-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        // With an error code a failed removal is passed over; an exception leaving a destructor
        // would end the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// "N1@0,0" normal red at (0, 0); "J6@1,1^2" jewel blue with two ice layers;
// "G10@2,2;2,3;3,2;3,3^1" a lemon box with one layer; "*@4,4" a bubble.
inline std::string Describe(const LevelData& level)
{
    std::string out;
    auto add = [&out](const std::string& token) { out += (out.empty() ? "" : " ") + token; };
    auto ice = [](LayerType l) {
        return l == LayerType::None ? std::string() : "^" + std::to_string(static_cast<int>(l));
    };
    // Tokens come as blocks, gears, bubbles, and within each group in the order of the records, so
    // a comparison also checks that order. A list that is absent adds nothing, and an empty level
    // gives "".
    if (level.ExistBlockDataList)
        for (const auto& b : *level.ExistBlockDataList)
            add(std::string(b.BlockType == BlockType::Jewel ? "J" : "N") +
                std::to_string(static_cast<int>(b.BlockColor)) + "@" + std::to_string(b.RowId) + "," +
                std::to_string(b.ColumnId) + ice(b.LayerType));
    if (level.ExistGearDataList)
        for (const auto& g : *level.ExistGearDataList) {
            // A position's x is the row and its y the column. A gear over four cells gives one
            // token, as "G10@0,0;0,1;1,0;1,1".
            std::string cells;
            for (const auto& p : g.Positions.value_or(std::vector<Platform::Vector2Int>{}))
                cells += (cells.empty() ? "" : ";") + std::to_string(p.x) + "," + std::to_string(p.y);
            add("G" + std::to_string(static_cast<int>(g.GearType)) + "@" + cells + ice(g.LayerType));
        }
    if (level.ExistBubbleDataList)
        for (const auto& b : *level.ExistBubbleDataList)
            add("*@" + std::to_string(b.Row) + "," + std::to_string(b.Column));
    return out;
}

// The cells agree with the records: every record shows on its cell and
// nothing else is filled.
inline ::testing::AssertionResult BoardShowsRecords(LevelEditBoard& board, const LevelData& level)
{
    // What each cell should show: 0 empty, 1 a block, 2 a gear. The index runs row by row, so with
    // 8 columns cell (2, 3) is 3 + 2 * 8 = 19. The records must lie on the board, as the index is
    // not checked.
    std::vector<int> expected(board.spawnedCellBlocks.size(), 0);
    auto at = [&](int r, int c) -> int& { return expected[static_cast<size_t>(c + r * board.Columns)]; };
    for (const auto& b : level.ExistBlockDataList.value_or(std::vector<ExistBlockData>{})) at(b.RowId, b.ColumnId) = 1;
    for (const auto& g : level.ExistGearDataList.value_or(std::vector<ExistGearData>{}))
        for (const auto& p : g.Positions.value_or(std::vector<Platform::Vector2Int>{})) at(p.x, p.y) = 2;
    for (Block* cell : board.spawnedCellBlocks) {
        const int want = at(cell->RowId, cell->ColumnId);
        // Only the kind of filling is compared; colour and ice are left to Describe.
        const int got = !cell->IsFilled ? 0 : cell->BlockType == BlockType::Gear ? 2 : 1;
        if (want != got)
            return ::testing::AssertionFailure() << "cell (" << cell->RowId << ", " << cell->ColumnId << ") shows "
                                                 << got << ", records say " << want;
    }
    // Bubbles are looked up apart from the filling because one can share its cell with a block or
    // gear, or sit on a cell that counts as empty.
    for (const auto& b : level.ExistBubbleDataList.value_or(std::vector<ExistBubbleData>{})) {
        Block* cell = nullptr;
        if (!board.TryGetBlock(cell, b.Row, b.Column) || !cell->HasBubble)
            return ::testing::AssertionFailure() << "no bubble shown at (" << b.Row << ", " << b.Column << ")";
    }
    return ::testing::AssertionSuccess();
}

struct Editor {
    TempFolder folder;
    std::unique_ptr<EditorSession> session;
    std::vector<nlohmann::json> lines;

    Editor() { Open(); }
    // Opens (or reopens, keeping the data folder) the editor.
    void Open()
    {
        // The old session must be gone before the new one is made, or for a moment two would work
        // on the same folder. make_unique alone would build the new one first.
        session.reset();
        // Drops log messages, and is set before the session exists so that its start is quiet too.
        Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
        session = std::make_unique<EditorSession>(EditorSession::Options{folder.path, AssetsDir});
        session->Start();
    }
    ~Editor()
    {
        // The session ends while the silent sink is still set, and before the folder is removed
        // with the members.
        session.reset();
        Platform::Log::SetSink({});
    }

    // Runs the steps (a JSON array text); returns the step lines (not the level line).
    std::vector<nlohmann::json>& Run(const std::string& steps)
    {
        std::ostringstream out;
        EditorScript::Run(steps, *session, out);
        // The returned reference is to this member, so the next Run overwrites what an earlier
        // caller still holds.
        lines.clear();
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        if (!lines.empty()) lines.pop_back();           // the level
        if (!lines.empty()) lines.erase(lines.begin()); // start-up
        return lines;
    }
    LevelData& Level() { return session->Manager().EditingLevelData(); }
    LevelEditUI& UI() { return session->UI(); }
    std::string Board() { return Describe(Level()); }
    // The last log line of the last run (the text shown on the log line).
    std::string LastLog() const { return session->UI().logLines.empty() ? "" : session->UI().logLines.back().Text; }
    // Looks for the exact text, not a part of it, and only in the steps of the last Run.
    bool Logged(const std::string& text) const
    {
        for (const auto& line : lines)
            for (const auto& entry : line["log"])
                if (entry["text"] == text) return true;
        return false;
    }
    // Only builds the path; the file need not exist. The name comes from the editor's own
    // LevelFileName, so tests follow its naming.
    fs::path LevelFile(const std::string& folderName, int season, int level) const
    {
        return folder.path / "LevelData" / folderName / LevelEditManager::LevelFileName(season, level);
    }
};

// Step texts, to keep the tables short.
inline std::string Paint(int row, int column)
{
    // Two steps with a comma between them: the move puts the pointer on the cell that the click
    // then acts on. The text is valid JSON only inside the array made by Steps.
    return R"({"do":"move","row":)" + std::to_string(row) + R"(,"column":)" + std::to_string(column) +
           R"(},{"do":"mouse","button":"left","action":"click"})";
}
inline std::string Erase(int row, int column, bool all = false)
{
    return R"({"do":"move","row":)" + std::to_string(row) + R"(,"column":)" + std::to_string(column) +
           R"(},{"do":"mouse","button":"right","action":"click","erase":)" + (all ? "true" : "false") + "}";
}
inline std::string Brush(const std::string& block, const std::string& color)
{
    return R"({"do":"palette","block":")" + block + R"(","color":")" + color + R"("})";
}
inline std::string GearBrush(const std::string& gear) { return R"({"do":"palette","gear":")" + gear + R"("})"; }
inline std::string Forced(bool on)
{
    return R"({"do":"toggle","name":"toggleForcedBlockOverride","on":)" + std::string(on ? "true" : "false") + "}";
}
inline std::string Type(const std::string& field, const std::string& text)
{
    // Field and text go in unescaped, so neither may hold a quote or a backslash.
    return R"({"do":"type","field":")" + field + R"(","text":")" + text + R"("})";
}
inline std::string Press(const std::string& button) { return R"({"do":"press","button":")" + button + R"("})"; }
inline std::string Steps(const std::vector<std::string>& steps)
{
    // An entry may itself hold several steps, as Paint's does; no entries give "[]".
    std::string out = "[";
    for (size_t i = 0; i < steps.size(); ++i) out += (i ? "," : "") + steps[i];
    return out + "]";
}
// A level that saves: season 1, the given level number, a score mission.
inline std::vector<std::string> ValidLevel(int level = 1)
{
    // Returned as a list, so that a test can append its own steps and press save last.
    return {Type("inputFieldSeason", "1"), Type("inputFieldLevel", std::to_string(level)),
            R"({"do":"toggle","name":"toggleScoreAchieved","on":true})", Type("tmpInputAchieveScoreCount", "250")};
}

} // namespace EditorTest
