#pragma once
// ClockOverride: "now" chosen by a person or a test (--now on plorrix and
// plorrix-sim), so a season's end can be reached without waiting five days.
//   ParseLocal accepts exactly YYYY-MM-DDTHH:MM:SS, read as local time with
//   the machine's present offset from UTC.
//   Start makes DateTime::Now() answer that moment; with `advancing`, the
//   clock then runs on with the system clock (the game), otherwise it stays
//   there (headless commands).
#include <optional>
#include <string_view>

#include "Platform/DateTime.h"

namespace Platform::ClockOverride {

std::optional<DateTime> ParseLocal(std::string_view text);
void Start(const DateTime& now, bool advancing);

} // namespace Platform::ClockOverride
