/*
 * Appends analytics events to a file that is opened on demand and moved aside by size. Write
 * drives it all: it opens the file if needed, stamps the line, rotates a full file, then appends
 * and flushes. Open and Write share the stream, the running byte count and the failed flag, which
 * once set makes later writes return at once.
 */
#include "Services/JsonLinesAnalyticsSink.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "Platform/DataFolder.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"

namespace DrennGames::FrameWork {

std::filesystem::path JsonLinesAnalyticsSink::DefaultPath() { return Platform::StateFolder() / FileName; }

std::filesystem::path JsonLinesAnalyticsSink::RotatedPath(const std::filesystem::path& file)
{
    std::filesystem::path rotated = file;
    rotated.replace_filename(file.stem().string() + ".1" + file.extension().string());
    return rotated;
}

namespace {
std::string WallTimeUtc()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

// The event with its two stamps; a line that is not a JSON object is kept as it came.
std::string Stamped(const std::string& jsonLine)
{
    // Parsing with exceptions off gives a discarded value for bad JSON, which is no object either,
    // so both cases leave by the next line.
    nlohmann::ordered_json line = nlohmann::ordered_json::parse(jsonLine, nullptr, false);
    if (!line.is_object()) return jsonLine;
    line["game_time"] = Platform::Engine::HasCurrent() ? Platform::Engine::Current().Time().time : 0.0;
    line["wall_time"] = WallTimeUtc();
    return line.dump();
}
} // namespace

bool JsonLinesAnalyticsSink::Open()
{
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    out.open(path, std::ios::app | std::ios::binary);
    if (!out) {
        failed = true;
        Platform::Log::Warning("Analytics events are not kept: \"" + path.string() + "\" cannot be written");
        return false;
    }
    // The file may hold lines of an earlier run, so the count starts from its real size.
    const auto size = std::filesystem::file_size(path, ec);
    written = ec ? 0 : size;
    return true;
}

void JsonLinesAnalyticsSink::Write(const std::string& jsonLine)
{
    if (failed) return;
    if (!out.is_open() && !Open()) return;
    const std::string line = Stamped(jsonLine);
    // The extra 1 is the newline: with a limit of 1000 and 900 written, a line of 99 bytes still
    // fits and one of 100 rotates. An empty file is never rotated, so an oversized line is still
    // written.
    if (written > 0 && written + line.size() + 1 > maxBytes) {
        out.close();
        std::error_code ec;
        std::filesystem::rename(path, RotatedPath(path), ec);
        if (ec)
            Platform::Log::Warning("Analytics file \"" + path.string() + "\" could not be rotated: " + ec.message());
        if (!Open()) return;
    }
    out << line << '\n';
    out.flush();
    written += line.size() + 1;
}

} // namespace DrennGames::FrameWork
