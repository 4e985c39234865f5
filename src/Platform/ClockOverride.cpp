#include "Platform/ClockOverride.h"

#include <cctype>

namespace Platform::ClockOverride {

std::optional<DateTime> ParseLocal(std::string_view text)
{
    // The one form we document; anything looser is more likely a typo than a wish.
    static constexpr std::string_view Pattern = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != Pattern.size()) return std::nullopt;
    for (size_t i = 0; i < Pattern.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (Pattern[i] == 'd' ? !digit : text[i] != Pattern[i]) return std::nullopt;
    }
    // Parse refuses a month 13, a 30 February or a 25th hour.
    const auto parsed = DateTime::Parse(text);
    if (!parsed) return std::nullopt;
    return DateTime(parsed->Ticks(), DateTime::Kind::Local, DateTime::SystemNow().OffsetMinutes());
}

void Start(const DateTime& now, bool advancing)
{
    if (!advancing) {
        DateTime::SetClock([now] { return now; });
        return;
    }
    const int64_t startedAt = DateTime::SystemNow().UtcTicks();
    DateTime::SetClock([now, startedAt] { return now.AddTicks(DateTime::SystemNow().UtcTicks() - startedAt); });
}

} // namespace Platform::ClockOverride
