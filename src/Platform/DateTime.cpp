/*
 * Converts between tick counts and calendar fields, reads the clock, and writes and parses ISO
 * text. A tick count divides into a day number, which CivilFromDays turns into year, month and
 * day; DaysFromCivil does the reverse for FromParts, where a successful Parse also ends. Results
 * of arithmetic pass through the constructor, which clamps ticks to the calendar range. Now and
 * UtcNow read the same replaceable clock and differ only in how they label and shift its reading.
 */
#include "Platform/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

namespace Platform {

namespace {

// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so a leap day is the last day of its year: 2024-02-29 becomes
    // day 365 of year 2023.
    y -= m <= 2;
    // Subtracting 399 makes the truncating division round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The fraction gives the days before a month counted from March; April is month 1, and (153 +
    // 2) / 5 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 306 days from 0000-03-01 to 0001-01-01.
    return era * 146097 + static_cast<int64_t>(doe) - 306;
}

struct Civil {
    int y;
    int m;
    int d;
};

// Inverse of DaysFromCivil. Day 719162 comes back as 1970-01-01.
Civil CivilFromDays(int64_t days)
{
    const int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term keeps the final day of an era
    // in year 399: 146096 - 100 + 4 - 1 = 145999, and one more would give year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Months 0 to 9 are March to December; 10 and 11 are January and February, which belong to the
    // next calendar year.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

int64_t ClampTicks(int64_t t) { return std::clamp<int64_t>(t, 0, DateTime::MaxTicks); }

// A static inside the function exists from its first use, so a clock can be set even during static
// initialisation. An empty function means the system clock.
DateTime::Clock& CurrentClock()
{
    static DateTime::Clock clock;
    return clock;
}

// Small cursor over the text being parsed.
struct Cursor {
    std::string_view s;
    size_t i = 0;
    bool AtEnd() const { return i >= s.size(); }
    // The end reads as '\0', so callers can test for a character without a bounds check.
    char Peek() const { return AtEnd() ? '\0' : s[i]; }
    bool Eat(char c)
    {
        if (Peek() != c) return false;
        ++i;
        return true;
    }
    // Exactly n digits.
    bool Digits(int n, int& out)
    {
        // On failure the digits already read stay consumed and out is unchanged, so the caller has
        // to give up, as Parse does.
        int v = 0;
        for (int k = 0; k < n; ++k) {
            const char c = Peek();
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
            ++i;
        }
        out = v;
        return true;
    }
};

} // namespace

// The offset is dropped unless the kind is Local; otherwise two equal UTC times could differ under
// ==, which compares it too.
DateTime::DateTime(int64_t ticks_, Kind kind_, int offsetMinutes_)
    : ticks(ClampTicks(ticks_)), kind(kind_), offsetMinutes(kind_ == Kind::Local ? offsetMinutes_ : 0)
{}

// Month and day must be valid already. The time fields just add up, so hour 25 lands on the next
// day.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks,
                             Kind kind, int offsetMinutes)
{
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t t = days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond + fractionTicks;
    return DateTime(t, kind, offsetMinutes);
}

DateTime DateTime::SystemNow()
{
    const auto now = std::chrono::system_clock::now();
    const int64_t unix100ns =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch())
            .count();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    const int offset = static_cast<int>(local.tm_gmtoff / 60);
    // Ticks hold the wall-clock reading, so the offset is added here and UtcTicks takes it off
    // again.
    return DateTime(UnixEpochTicks + unix100ns + offset * TicksPerMinute, Kind::Local, offset);
}

DateTime DateTime::Now()
{
    const DateTime t = CurrentClock() ? CurrentClock()() : SystemNow();
    // A UTC clock is relabelled as local time with offset 0, which keeps the instant.
    if (t.kind == Kind::Utc) return DateTime(t.ticks, Kind::Local, 0);
    return t;
}

DateTime DateTime::UtcNow()
{
    const DateTime t = CurrentClock() ? CurrentClock()() : SystemNow();
    return DateTime(t.UtcTicks(), Kind::Utc);
}

void DateTime::SetClock(Clock clock) { CurrentClock() = std::move(clock); }

// Not clamped: a local time early on 0001-01-01 with a positive offset gives a negative count,
// which still orders correctly.
int64_t DateTime::UtcTicks() const { return kind == Kind::Local ? ticks - offsetMinutes * TicksPerMinute : ticks; }

DateTime DateTime::AddTicks(int64_t delta) const
{
    int64_t t;
    // On overflow the sign of delta picks the end of the range; smaller overshoots are clamped by
    // the constructor.
    if (__builtin_add_overflow(ticks, delta, &t)) t = delta < 0 ? 0 : MaxTicks;
    return DateTime(t, kind, offsetMinutes);
}

DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86'400.0); }

DateTime DateTime::AddSeconds(double seconds) const
{
    const double delta = std::round(seconds * static_cast<double>(TicksPerSecond));
    if (!(delta == delta)) return *this; // NaN moves nothing
    // Tested before the cast, because converting an out-of-range double to int64_t is undefined.
    // Infinities end here too, and a shift this large reaches the end of the range from any start.
    if (delta >= static_cast<double>(MaxTicks)) return DateTime(MaxTicks, kind, offsetMinutes);
    if (delta <= -static_cast<double>(MaxTicks)) return DateTime(0, kind, offsetMinutes);
    return AddTicks(static_cast<int64_t>(delta));
}

int DateTime::Year() const { return CivilFromDays(ticks / TicksPerDay).y; }
int DateTime::Month() const { return CivilFromDays(ticks / TicksPerDay).m; }
int DateTime::Day() const { return CivilFromDays(ticks / TicksPerDay).d; }

std::string DateTime::ToIsoString() const
{
    const Civil c = CivilFromDays(ticks / TicksPerDay);
    char buf[48];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.y, c.m, c.d, Hour(), Minute(), Second());
    std::string out(buf, static_cast<size_t>(n));
    if (int64_t frac = ticks % TicksPerSecond; frac != 0) {
        // Padded to seven digits so leading zeros count: 1200 ticks give .0001200, then .00012. As
        // the fraction is not zero, the trimming stops before the point.
        n = std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(frac));
        std::string f(buf, static_cast<size_t>(n));
        while (f.back() == '0') f.pop_back();
        out += f;
    }
    if (kind == Kind::Utc) {
        out += 'Z';
    } else if (kind == Kind::Local) {
        // The sign is written separately, since / and % would carry it into both parts; -330
        // becomes -05:30.
        const int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        n = std::snprintf(buf, sizeof buf, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    Cursor c{text};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!c.Digits(4, year) || !c.Eat('-') || !c.Digits(2, month) || !c.Eat('-') || !c.Digits(2, day))
        return std::nullopt;
    // The month is checked before DaysInMonth uses it as an index.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;

    int64_t fraction = 0;
    Kind kind = Kind::Unspecified;
    int offset = 0;
    if (c.Eat('T') || c.Eat('t') || c.Eat(' ')) {
        if (!c.Digits(2, hour) || !c.Eat(':') || !c.Digits(2, minute)) return std::nullopt;
        if (c.Eat(':')) {
            if (!c.Digits(2, second)) return std::nullopt;
            if (c.Eat('.') || c.Eat(',')) {
                int digits = 0;
                while (c.Peek() >= '0' && c.Peek() <= '9') {
                    // Digits past the seventh are dropped, not rounded: .123456789 gives 1234567,
                    // while .5 is filled up below to 5000000.
                    if (digits < 7) fraction = fraction * 10 + (c.Peek() - '0');
                    ++digits;
                    ++c.i;
                }
                if (digits == 0) return std::nullopt;
                for (int k = digits; k < 7; ++k) fraction *= 10;
            }
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
        if (c.Eat('Z') || c.Eat('z')) {
            kind = Kind::Utc;
        } else if (c.Peek() == '+' || c.Peek() == '-') {
            const bool negative = c.Peek() == '-';
            ++c.i;
            int oh = 0, om = 0;
            if (!c.Digits(2, oh)) return std::nullopt;
            if (c.Eat(':')) {
                if (!c.Digits(2, om)) return std::nullopt;
            } else if (!c.AtEnd() && !c.Digits(2, om)) {
                return std::nullopt;
            }
            if (oh > 23 || om > 59) return std::nullopt;
            kind = Kind::Local;
            offset = (negative ? -1 : 1) * (oh * 60 + om);
        }
    }
    // Any text left over rejects the whole input, including an offset after a bare date.
    if (!c.AtEnd()) return std::nullopt;
    return FromParts(year, month, day, hour, minute, second, fraction, kind, offset);
}

} // namespace Platform
