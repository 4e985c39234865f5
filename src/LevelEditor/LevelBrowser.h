#pragma once
// LevelBrowser: every level file of the working folder (Season{S}_Level{L}.json),
// by season and level, each with its board for a thumbnail and its check
// status, and the levels opened last on top. Opening one goes through the
// load row (its fields and its button), so an unsaved level is asked about
// as a load asks.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Entities/LevelData.h"

namespace DrennGames {
class GlobalShapeList;
}

namespace DrennGames::LevelEditor {

class EditorSession;
class LevelEditManager;

struct LevelStatus {
    bool Ok = false;
    std::string Text; // "ok", or the first fault found
};

// What the browser shows beside a level: the editor's load check, then the
// mission check of the save (without a catalogue its board test is left out).
LevelStatus CheckLevelStatus(const LevelData& level, const GlobalShapeList* catalogue);

class LevelBrowser {
public:
    static constexpr size_t MaxRecent = 8;
    static constexpr const char* RecentFileName = "RecentLevels.json";

    struct Entry {
        int Season = 0;
        int Level = 0;
        std::optional<LevelData> Board; // none when the file cannot be read
        LevelStatus Status;
    };

    // Reads the working folder again (and the recent list from the data folder).
    void Scan(const LevelEditManager& manager);
    const std::vector<Entry>& Entries() const { return entries; }
    // The recent levels that are in the folder, latest first.
    std::vector<const Entry*> Recent() const;
    const Entry* Find(int season, int level) const;

    // Puts the level on top of the recent list (kept in the data folder).
    void Touch(const LevelEditManager& manager, int season, int level);
    // Opens the level as the load row does; false when the load button is locked.
    bool Open(EditorSession& session, int season, int level);

private:
    std::vector<Entry> entries;
    std::vector<std::pair<int, int>> recent;
};

} // namespace DrennGames::LevelEditor
