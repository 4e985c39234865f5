#pragma once
// The one log of the program. Lines go to stderr unless a sink is installed;
// tests install a sink to capture what was logged, the SDL backend may route
// it to its own console.
#include <functional>
#include <string_view>

namespace Platform::Log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(Level level, std::string_view message);
const char* LevelName(Level level);

// Replaces the sink and returns the previous one; an empty sink restores stderr.
Sink SetSink(Sink sink);

} // namespace Platform::Log
