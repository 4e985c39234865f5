/*
 * Puts area, game time and message into one line and hands it to the platform log as information
 * or warning.
 */
#include "Services/ServiceLog.h"

#include <cstdio>
#include <string>

#include "Platform/Engine.h"
#include "Platform/Log.h"

namespace DrennGames::FrameWork::ServiceLog {

double GameTime() { return Platform::Engine::HasCurrent() ? Platform::Engine::Current().Time().time : 0.0; }

namespace {
std::string Line(std::string_view area, std::string_view message)
{
    // Only the time goes through the fixed buffer; area and message are appended as strings, so
    // their length is not cut.
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, " %.2fs] ", GameTime());
    std::string line = "[";
    line.append(area).append(stamp).append(message);
    return line;
}
} // namespace

void Info(std::string_view area, std::string_view message) { Platform::Log::Info(Line(area, message)); }
void Warning(std::string_view area, std::string_view message) { Platform::Log::Warning(Line(area, message)); }

} // namespace DrennGames::FrameWork::ServiceLog
