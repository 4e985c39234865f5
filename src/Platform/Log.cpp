#include "Platform/Log.h"

#include <cstdio>
#include <utility>

namespace Platform {

namespace {
Log::Sink& CurrentSink()
{
    static Log::Sink sink;
    return sink;
}
} // namespace

const char* Log::LevelName(Level level)
{
    switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    }
    return "?";
}

void Log::Write(Level level, std::string_view line)
{
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink)
{
    return std::exchange(CurrentSink(), std::move(sink));
}

} // namespace Platform
