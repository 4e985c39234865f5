/*
 * Turns the working folder into a sorted list of levels with their check results, and keeps a
 * short list of recently opened ones on disk. Scan() rebuilds both lists; Find() and Recent()
 * answer from them with pointers into the entries, which the next Scan() makes invalid. Open()
 * works through the session's load row and then calls Touch(), which reorders the recent list and
 * writes it out.
 */
#include "LevelEditor/LevelBrowser.h"

#include <algorithm>
#include <regex>

#include <nlohmann/json.hpp>

#include "LevelEditor/EditorSession.h"
#include "LevelEditor/LevelEditManager.h"
#include "LevelEditor/LevelFileCheck.h"
#include "LevelEditor/SystemIOUtility.h"
#include "Rules/LevelCheck.h"

namespace DrennGames::LevelEditor {

namespace fs = std::filesystem;

LevelStatus CheckLevelStatus(const LevelData& level, const GlobalShapeList* catalogue)
{
    std::string reason;
    if (!LevelFileCheck::CheckLevel(level, reason)) return {false, reason};
    // The same mission check as the save: the first error, else the first warning.
    const auto findings = CheckLevelMission(level, catalogue);
    for (const LevelFinding& finding : findings)
        if (finding.severity == LevelFinding::Severity::Error) return {false, finding.messageEn};
    // No finding is an error by now, so the first one can be shown as a warning; the level still
    // counts as Ok.
    if (!findings.empty()) return {true, "warning: " + findings.front().messageEn};
    return {true, "ok"};
}

void LevelBrowser::Scan(const LevelEditManager& manager)
{
    entries.clear();
    // The whole file name has to match, and four digits at most keep std::stoi below from
    // overflowing.
    static const std::regex name(R"(Season([0-9]{1,4})_Level([0-9]{1,4})\.json)");
    std::error_code ec;
    for (fs::directory_iterator it(manager.WorkingFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        std::smatch m;
        const std::string file = it->path().filename().string();
        if (!it->is_regular_file(ec) || !std::regex_match(file, m, name)) continue;
        Entry entry;
        entry.Season = std::stoi(m[1]);
        entry.Level = std::stoi(m[2]);
        std::string reason;
        // A file that cannot be read keeps its entry, with no board and the reader's reason as
        // status, so it still shows up in the list.
        entry.Board = LevelFileCheck::Read(SystemIOUtility::ReadAllText(it->path()), reason);
        entry.Status =
            entry.Board ? CheckLevelStatus(*entry.Board, manager.globalShapeList) : LevelStatus{false, reason};
        entries.push_back(std::move(entry));
    }
    // Sorted by number, not by file name: season 2 comes before season 10.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::pair{a.Season, a.Level} < std::pair{b.Season, b.Level};
    });

    recent.clear();
    // Parsing with exceptions off gives a discarded value for bad text; that is not an array, so
    // the recent list just stays empty. Malformed pairs are skipped one by one.
    const auto doc =
        nlohmann::json::parse(SystemIOUtility::ReadAllText(manager.BasePath / RecentFileName), nullptr, false);
    if (doc.is_array())
        for (const auto& item : doc)
            if (item.is_array() && item.size() == 2 && item[0].is_number_integer() && item[1].is_number_integer() &&
                recent.size() < MaxRecent)
                recent.emplace_back(item[0].get<int>(), item[1].get<int>());
}

const LevelBrowser::Entry* LevelBrowser::Find(int season, int level) const
{
    for (const Entry& e : entries)
        if (e.Season == season && e.Level == level) return &e;
    return nullptr;
}

std::vector<const LevelBrowser::Entry*> LevelBrowser::Recent() const
{
    std::vector<const Entry*> out;
    // A recent level whose file is gone is left out here but keeps its place in the stored list.
    for (const auto& [season, level] : recent)
        if (const Entry* e = Find(season, level)) out.push_back(e);
    return out;
}

void LevelBrowser::Touch(const LevelEditManager& manager, int season, int level)
{
    const std::pair<int, int> key{season, level};
    // Already on top: nothing would change, so the file is not written again.
    if (!recent.empty() && recent.front() == key) return;
    // Removing the old place first avoids duplicates: with 1-2, 1-5 stored, touching 1-5 gives
    // 1-5, 1-2, written as [[1,5],[1,2]].
    recent.erase(std::remove(recent.begin(), recent.end(), key), recent.end());
    recent.insert(recent.begin(), key);
    if (recent.size() > MaxRecent) recent.resize(MaxRecent);
    nlohmann::json doc = nlohmann::json::array();
    for (const auto& [s, l] : recent) doc.push_back({s, l});
    SystemIOUtility::WriteAllText(manager.BasePath / RecentFileName, doc.dump());
}

bool LevelBrowser::Open(EditorSession& session, int season, int level)
{
    LevelEditUI& ui = session.UI();
    // The fields are filled before the click because the load row works from them. A refused click
    // leaves the recent list as it was.
    ui.inputFieldLoadSeason.SetTextWithoutNotify(std::to_string(season));
    ui.inputFieldLoadLevel.SetTextWithoutNotify(std::to_string(level));
    if (!ui.buttonLoadAsset.Click()) return false;
    Touch(session.Manager(), season, level);
    return true;
}

} // namespace DrennGames::LevelEditor
