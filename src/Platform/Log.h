#pragma once
// The game's one log. Messages go to the installed sink (standard error until
// one is set), so tests and tools can capture what the game reports without
// scraping a console.
#include <functional>
#include <string_view>

namespace Platform::Log {

enum class Level { Info, Warning, Error };

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

using Sink = std::function<void(Level, std::string_view)>;
// An empty sink restores the standard-error sink.
void SetSink(Sink sink);

} // namespace Platform::Log
