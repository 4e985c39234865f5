#pragma once
// Where analytics events go: one JSON line per event. The game writes them
// to a file in the data folder; tests keep them in memory.
#include <string>
#include <vector>

namespace DrennGames::FrameWork {

class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    virtual void Write(const std::string& jsonLine) = 0;
};

// Keeps the lines, in order.
class MemoryAnalyticsSink : public IAnalyticsSink {
public:
    void Write(const std::string& jsonLine) override { Lines.push_back(jsonLine); }
    std::vector<std::string> Lines;
};

} // namespace DrennGames::FrameWork
