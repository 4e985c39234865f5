/*
 * Appends event lines to a file that is opened at the first write and then kept open.
 */
#include "Frameworks/Managers/JsonLinesAnalyticsSink.h"

#include "Platform/DataFolder.h"
#include "Platform/Log.h"

namespace DrennGames::FrameWork {

std::filesystem::path JsonLinesAnalyticsSink::DefaultPath() { return Platform::DataFolder() / FileName; }

void JsonLinesAnalyticsSink::Write(const std::string& jsonLine)
{
    if (failed) return;
    if (!out.is_open()) {
        std::error_code ec;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        // Append mode keeps the lines of earlier runs. A folder that could not be made raises no
        // exception and shows up as a failed open.
        out.open(path, std::ios::app | std::ios::binary);
        if (!out) {
            failed = true;
            Platform::Log::Warning("Analytics events are not kept: \"" + path.string() + "\" cannot be written");
            return;
        }
    }
    out << jsonLine << '\n';
    // Flushing each line hands it to the system at once, so a later crash does not lose it.
    out.flush();
}

} // namespace DrennGames::FrameWork
