/*
 * Keeps a copy of the edited level beside its file and brings it back on request. Write and Remove
 * work on the one path PathFor derives from the season and level being edited, so they follow the
 * level when another is loaded. OfferRestore only raises the question; reading, showing or
 * deleting the file is left to the two callbacks handed to WarnPanel.
 */
#include "LevelEditor/EditorAutosave.h"

#include <algorithm>
#include <vector>

#include "LevelEditor/EditorSession.h"
#include "LevelEditor/LevelEditLog.h"
#include "LevelEditor/LevelFileCheck.h"
#include "LevelEditor/SystemIOUtility.h"
#include "LevelEditor/WarnPanel.h"

namespace DrennGames::LevelEditor {

namespace fs = std::filesystem;

fs::path EditorAutosave::PathFor(const LevelEditManager& manager)
{
    const LevelData& level = manager.EditingLevelData();
    return manager.WorkingFolder() / (LevelEditManager::LevelFileName(level.SeasonNumber, level.LevelNumber) + Suffix);
}

bool EditorAutosave::Write(const LevelEditManager& manager)
{
    return SystemIOUtility::WriteAllText(PathFor(manager), manager.EditingLevelData().ToJson());
}

void EditorAutosave::Remove(const LevelEditManager& manager)
{
    // With the error_code overload a missing file or a failed delete passes silently.
    std::error_code ec;
    fs::remove(PathFor(manager), ec);
}

fs::path EditorAutosave::FindAny(const LevelEditManager& manager)
{
    std::vector<fs::path> found;
    std::error_code ec;
    // A folder that cannot be read gives an empty result, not an exception: ec is set and the loop
    // ends.
    for (fs::directory_iterator it(manager.WorkingFolder(), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().filename().string().ends_with(Suffix)) found.push_back(it->path());
    // Directory order is unspecified, so sorting fixes which file is offered first.
    std::sort(found.begin(), found.end());
    return found.empty() ? fs::path() : found.front();
}

std::string EditorAutosave::Question(const fs::path& file)
{
    return "자동 저장된 작업이 있습니다: " + file.filename().string() +
           ". 복원하시겠습니까? (취소하면 삭제됩니다) / An autosave was found: " + file.filename().string() +
           ". Restore it? (Cancel deletes it)";
}

bool EditorAutosave::OfferRestore(EditorSession& session, fs::path file)
{
    if (file.empty()) file = FindAny(session.Manager());
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec) || WarnPanel::IsEnableWarnPanel) return false;
    // Holds its own copy of the path, because it can run after OfferRestore has returned.
    auto drop = [file] {
        std::error_code ec;
        fs::remove(file, ec);
    };
    WarnPanel::Ask(
        [&session, file, drop] {
            std::string reason;
            const auto level = LevelFileCheck::Read(SystemIOUtility::ReadAllText(file), reason);
            if (!level) {
                // Kept for a look: it is not a level the editor can show.
                LevelEditLog::Error(file.filename().string() + ": " + reason);
                return;
            }
            session.Manager().SetLevelDataWithRefresh(*level);
            LevelEditLog::Log("자동 저장 복원 Restored " + file.filename().string());
            // Runs last, so an exception while the level is being set leaves the file in place.
            drop();
        },
        drop, Question(file));
    return true;
}

} // namespace DrennGames::LevelEditor
