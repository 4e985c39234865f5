/*
 * Pins Platform::DateTime to literal dates: tables of rows pair a text with a value, and each row
 * is pushed through the type. The first table goes both ways, ToIsoString and Parse, while the
 * second feeds Parse looser spellings and texts it must refuse. The last two tests cover
 * arithmetic, order by instant and a process-wide clock, which is put back before real time is
 * read.
 */
#include <gtest/gtest.h>

#include "PersistenceTestUtil.h"
#include "Platform/DateTime.h"

using Platform::DateTime;
using Kind = Platform::DateTime::Kind;

TEST(DateTime, IsoText)
{
    struct Row {
        DateTime value;
        const char* text;
    };
    // The fraction counts 100-nanosecond ticks and drops trailing zeros: 1200000 prints as .12, 1
    // as .0000001, and 0 prints no point at all. For local times the last argument is the offset
    // in minutes, so -330 becomes -05:30.
    const Row rows[] = {
        {DateTime{}, "0001-01-01T00:00:00"},
        {DateTime::FromParts(2024, 5, 1, 13, 45, 12, 1234567, Kind::Local, 540), "2024-05-01T13:45:12.1234567+09:00"},
        {DateTime::FromParts(2024, 5, 1, 13, 45, 12, 1200000, Kind::Local, 540), "2024-05-01T13:45:12.12+09:00"},
        {DateTime::FromParts(2024, 5, 1, 13, 45, 12, 1, Kind::Local, 0), "2024-05-01T13:45:12.0000001+00:00"},
        {DateTime::FromParts(2024, 5, 1, 13, 45, 12, 0, Kind::Local, 540), "2024-05-01T13:45:12+09:00"},
        {DateTime::FromParts(1999, 12, 31, 23, 59, 59, 0, Kind::Local, -330), "1999-12-31T23:59:59-05:30"},
        {DateTime::FromParts(2000, 2, 29, 6, 7, 8, 0, Kind::Utc), "2000-02-29T06:07:08Z"},
        {DateTime::FromParts(1970, 1, 1), "1970-01-01T00:00:00"},
        {DateTime(DateTime::MaxTicks, Kind::Unspecified), "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(r.value.ToIsoString(), r.text);
        EXPECT_EQ(DateTime::Parse(r.text), r.value);
    }
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
}

TEST(DateTime, LenientParsing)
{
    const auto at = [](int h, int m, int s, int64_t f, Kind k = Kind::Unspecified, int off = 0) {
        return DateTime::FromParts(2024, 5, 1, h, m, s, f, k, off);
    };
    struct Row {
        const char* text;
        std::optional<DateTime> expected;
    };
    // A date alone means midnight, and digits past the seventh are cut, not rounded: .123456789
    // gives 1234567. An offset may lack its colon or minutes, so -03 is -180, but a single digit
    // is refused. 1900 is no leap year, being divisible by 100 but not by 400.
    const Row rows[] = {
        {"2024-05-01 13:45", at(13, 45, 0, 0)},
        {"  2024-05-01t13:45:12,5 ", at(13, 45, 12, 5000000)},
        {"2024-05-01T13:45:12.123456789+0900", at(13, 45, 12, 1234567, Kind::Local, 540)},
        {"2024-05-01T13:45:12-03", at(13, 45, 12, 0, Kind::Local, -180)},
        {"2024-05-01T13:45:12z", at(13, 45, 12, 0, Kind::Utc)},
        {"2024-05-01", at(0, 0, 0, 0)},
        {"2024-02-30", std::nullopt},
        {"1900-02-29T00:00:00", std::nullopt},
        {"0000-01-01T00:00:00", std::nullopt},
        {"2024-05-01T24:00:00", std::nullopt},
        {"2024-05-01T13:45:12.", std::nullopt},
        {"2024-05-01T13:45:12+9", std::nullopt},
        {"2024-05-01T13:45:12+09:00junk", std::nullopt},
        {"24-05-01", std::nullopt},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(DateTime::Parse(r.text), r.expected);
    }
}

TEST(DateTime, ArithmeticAndOrder)
{
    const auto seoul = DateTime::FromParts(2024, 12, 31, 10, 0, 0, 0, Kind::Local, 540); // 01:00 UTC
    const auto utc = DateTime::FromParts(2024, 12, 31, 2, 0, 0, 0, Kind::Utc);
    EXPECT_LT(seoul, utc); // instants, not wall-clock readings
    EXPECT_EQ(seoul.UtcTicks(), DateTime::FromParts(2024, 12, 31, 1, 0, 0).Ticks());

    const auto next = seoul.AddDays(1);
    EXPECT_EQ(next.ToIsoString(), "2025-01-01T10:00:00+09:00");
    EXPECT_EQ(seoul.AddDays(-366).ToIsoString(), "2023-12-31T10:00:00+09:00"); // 2024 is a leap year
    EXPECT_EQ(seoul.AddSeconds(1.5).ToIsoString(), "2024-12-31T10:00:01.5+09:00");
    EXPECT_EQ(next.Year(), 2025);
    EXPECT_EQ(next.Month(), 1);
    EXPECT_EQ(next.Day(), 1);
    // The calendar's ends hold instead of wrapping.
    EXPECT_EQ(DateTime{}.AddDays(-1).Ticks(), 0);
    // 1e12 days is about 8.64e23 ticks, more than 64 bits hold, so the limit has to apply before
    // the sum is stored as a 64-bit count.
    EXPECT_EQ(seoul.AddDays(1e12).Ticks(), DateTime::MaxTicks);
}

TEST(DateTime, ClockCanBeSet)
{
    // With an offset of 60 minutes, 03:04:05 local is the 02:04:05 expected from UtcNow.
    const auto fixed = DateTime::FromParts(2030, 1, 2, 3, 4, 5, 0, Kind::Local, 60);
    {
        TestUtil::FixedClock clock(fixed);
        EXPECT_EQ(DateTime::Now(), fixed);
        EXPECT_EQ(DateTime::UtcNow(), DateTime::FromParts(2030, 1, 2, 2, 4, 5, 0, Kind::Utc));
    }
    const auto now = DateTime::Now();
    EXPECT_EQ(now.GetKind(), Kind::Local);
    EXPECT_GT(now.Year(), 2020);
}
