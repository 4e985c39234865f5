#pragma once
// EditorAutosave: the edited level kept beside its file when the editor is
// stopped (a signal) or every minute while it holds unsaved changes, as
// "<level file>.autosave" in the working folder. The next start (or the next
// load of that level) offers to restore it through the confirm panel: confirm shows it (unsaved, so the
// designer saves it), cancel drops it. A save that leaves nothing unsaved
// drops it too.
#include <filesystem>
#include <string>

namespace DrennGames::LevelEditor {

class EditorSession;
class LevelEditManager;

class EditorAutosave {
public:
    static constexpr const char* Suffix = ".autosave";

    // Beside the edited level's file (season and level as the level says).
    static std::filesystem::path PathFor(const LevelEditManager& manager);
    // Writes the edited level there; false when it cannot be written.
    static bool Write(const LevelEditManager& manager);
    static void Remove(const LevelEditManager& manager);
    // The first autosave in the working folder (by name), or an empty path.
    static std::filesystem::path FindAny(const LevelEditManager& manager);
    // Asks about the autosave `file` (empty: the working folder's first), if
    // there is one; true when it asked.
    static bool OfferRestore(EditorSession& session, std::filesystem::path file = {});
    // What the question says.
    static std::string Question(const std::filesystem::path& file);
};

} // namespace DrennGames::LevelEditor
