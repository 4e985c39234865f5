#pragma once
// JsonLinesAnalyticsSink: appends each event as one line to a file (the
// game's "analytics.jsonl" in the data folder). The file and its folder are
// made at the first event, so a run that reports nothing leaves nothing
// behind; a file that cannot be written is reported once and then skipped.
#include <filesystem>
#include <fstream>

#include "Frameworks/Managers/IAnalyticsSink.h"

namespace DrennGames::FrameWork {

class JsonLinesAnalyticsSink : public IAnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit JsonLinesAnalyticsSink(std::filesystem::path file) : path(std::move(file)) {}
    // The file in the data folder.
    static std::filesystem::path DefaultPath();

    void Write(const std::string& jsonLine) override;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    std::ofstream out;
    bool failed = false;
};

} // namespace DrennGames::FrameWork
