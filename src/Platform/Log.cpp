/*
 * Tags each message by level and hands it to one replaceable sink, stderr by default.
 */
#include "Platform/Log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace Platform::Log {

namespace {
void StandardErrorSink(Level level, std::string_view message)
{
    const char* tag = level == Level::Error ? "error" : level == Level::Warning ? "warning" : "info";
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

Sink& CurrentSink()
{
    // Built on first use, so logging works even during static initialisation.
    static Sink sink = StandardErrorSink;
    return sink;
}

void Write(Level level, std::string_view message) { CurrentSink()(level, message); }
} // namespace

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }

void SetSink(Sink sink) { CurrentSink() = sink ? std::move(sink) : Sink(StandardErrorSink); }

} // namespace Platform::Log
