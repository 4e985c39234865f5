/*
 * Passes each message to one process-wide sink, or prints it to stderr while that sink is empty.
 */
#include "Platform/Log.h"

#include <cstdio>
#include <utility>

namespace Platform::Log {

namespace {
// Built on first call, so logging from another file's static initialiser still finds a constructed
// sink.
Sink& CurrentSink()
{
    static Sink sink;
    return sink;
}
} // namespace

const char* LevelName(Level level)
{
    switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    }
    return "?";
}

void Write(Level level, std::string_view message)
{
    if (const auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a null, so the precision bounds what is read.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }
Sink SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

} // namespace Platform::Log
