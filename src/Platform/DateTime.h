#pragma once
// A calendar date and time of day, counted in ticks of 100 ns since
// 0001-01-01T00:00:00, the form in which save data keeps its dates.
//
// A value is unset (the default, kind Unspecified, tick 0), a local time with
// its offset from UTC, or a UTC time. Ticks always hold the wall-clock reading
// of the value's own kind; ordering compares the instants (local times are
// moved to UTC first), while == compares all three parts.
//
// Now() goes through a replaceable clock so tests and headless runs set "now".
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class DateTime {
public:
    enum class Kind { Unspecified = 0, Utc = 1, Local = 2 };
    using Clock = std::function<DateTime()>;

    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31T23:59:59.9999999
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01T00:00:00
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks are clamped to the calendar range; the offset only counts for Local.
    DateTime(int64_t ticks, Kind kind, int offsetMinutes = 0);

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int64_t fractionTicks = 0, Kind kind = Kind::Unspecified, int offsetMinutes = 0);

    // The current local time (with the machine's offset), from the clock.
    static DateTime Now();
    // The current time in UTC, from the same clock.
    static DateTime UtcNow();
    // Replaces the clock; an empty clock restores the system clock.
    static void SetClock(Clock clock);
    static void ResetClock() { SetClock({}); }
    // The system clock's reading, whatever clock is set.
    static DateTime SystemNow();

    int64_t Ticks() const { return ticks; }
    Kind GetKind() const { return kind; }
    int OffsetMinutes() const { return kind == Kind::Local ? offsetMinutes : 0; }
    // The instant in UTC ticks (an unspecified time counts as UTC).
    int64_t UtcTicks() const;
    bool IsUnset() const { return ticks == 0; }

    DateTime AddDays(double days) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddTicks(int64_t delta) const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks / (60 * TicksPerMinute)) % 24); }
    int Minute() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }

    // ISO 8601: 2024-05-01T13:45:12.1234567+09:00 (fraction without trailing
    // zeros, none when zero; "Z" for UTC; no suffix for an unspecified time).
    std::string ToIsoString() const;
    // Accepts the written forms and looser ones: a space for 'T', no seconds,
    // any number of fraction digits (past the seventh ignored), offsets
    // +HH:mm, +HHmm or +HH, and a bare date. No value when it is not a date.
    static std::optional<DateTime> Parse(std::string_view text);

    bool operator==(const DateTime&) const = default;
    std::weak_ordering operator<=>(const DateTime& other) const { return UtcTicks() <=> other.UtcTicks(); }

private:
    int64_t ticks = 0;
    Kind kind = Kind::Unspecified;
    int offsetMinutes = 0;
};

} // namespace Platform
