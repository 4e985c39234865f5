#pragma once
// ServiceLog: one log line per request, decision and failure of the
// advertising, analytics and reminder services, stamped with game time, so a
// run's pacing can be checked from its log alone:
//   "[ads 151.02s] interstitial shown"
#include <string_view>

namespace DrennGames::FrameWork::ServiceLog {

// Seconds of game time of the running engine (0 without one).
double GameTime();
void Info(std::string_view area, std::string_view message);
void Warning(std::string_view area, std::string_view message);

} // namespace DrennGames::FrameWork::ServiceLog
