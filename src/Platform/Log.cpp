#include "Platform/Log.h"

#include <cstdio>
#include <string>

namespace Platform::Log {

namespace {
Sink& CurrentSink()
{
    static Sink sink;
    return sink;
}

void Write(Level level, std::string_view message)
{
    if (const auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    const char* tag = level == Level::Error ? "error" : level == Level::Warning ? "warning" : "info";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}
} // namespace

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }
void SetSink(Sink sink) { CurrentSink() = std::move(sink); }

} // namespace Platform::Log
