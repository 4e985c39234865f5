#pragma once
// The game's one-line log. Lines go to a replaceable sink (stderr by default)
// so that tests can capture them and the apps can route them elsewhere.
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line) { Write(Level::Info, line); }
    static void Warning(std::string_view line) { Write(Level::Warning, line); }
    static void Error(std::string_view line) { Write(Level::Error, line); }
    static void Write(Level level, std::string_view line);

    // Replaces the sink and returns the previous one; an empty sink restores stderr.
    static Sink SetSink(Sink sink);

    static const char* LevelName(Level level);
};

} // namespace Platform
