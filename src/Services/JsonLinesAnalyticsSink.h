#pragma once
// JsonLinesAnalyticsSink: appends each event as one line to a file (the
// game's "analytics.jsonl" in the data folder), stamped with the game time
// ("game_time", seconds) and the wall time ("wall_time", UTC). The file and
// its folder are made at the first event, so a run that reports nothing
// leaves nothing behind. Past maxBytes the file is moved aside to
// "<name>.1.jsonl" (replacing an older one) and a new one begun. A file that
// cannot be written is reported once and then skipped.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "Services/IAnalyticsSink.h"

namespace DrennGames::FrameWork {

class JsonLinesAnalyticsSink : public IAnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr std::uintmax_t DefaultMaxBytes = std::uintmax_t{1024} * 1024;

    explicit JsonLinesAnalyticsSink(std::filesystem::path file, std::uintmax_t maxBytes = DefaultMaxBytes)
        : path(std::move(file)), maxBytes(maxBytes)
    {}
    // The file in the data folder.
    static std::filesystem::path DefaultPath();
    // Where a full file goes: "analytics.jsonl" -> "analytics.1.jsonl".
    static std::filesystem::path RotatedPath(const std::filesystem::path& file);

    void Write(const std::string& jsonLine) override;
    const std::filesystem::path& Path() const { return path; }

private:
    bool Open();

    std::filesystem::path path;
    std::uintmax_t maxBytes;
    std::uintmax_t written = 0;
    std::ofstream out;
    bool failed = false;
};

} // namespace DrennGames::FrameWork
