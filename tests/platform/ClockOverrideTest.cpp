// --now: the one documented form is taken as local time; anything else is refused.
#include <gtest/gtest.h>

#include "Platform/ClockOverride.h"

namespace {

using Platform::DateTime;

TEST(ClockOverride, ParsesExactlyTheLocalForm)
{
    struct Case {
        const char* text;
        bool ok;
    };
    // The February rows hinge on the leap year: 2028 has a 29th, 2026 does not.
    const Case cases[] = {
        {"2026-03-06T10:00:00", true},
        {"2028-02-29T23:59:59", true},
        {"2026-02-29T10:00:00", false},
        {"2026-13-01T10:00:00", false},
        {"2026-03-06T24:00:00", false},
        {"2026-03-06 10:00:00", false},
        {"2026-03-06T10:00", false},
        {"2026-03-06T10:00:00Z", false},
        {"2026-03-06T10:00:00+09:00", false},
        {"", false},
        {"yesterday", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto at = Platform::ClockOverride::ParseLocal(c.text);
        ASSERT_EQ(at.has_value(), c.ok);
        // A refused text gives an empty optional, which the two checks below must not dereference.
        if (!at) continue;
        EXPECT_EQ(at->GetKind(), DateTime::Kind::Local);
        // The 19 characters are the length of the accepted form, so whatever ToIsoString appends
        // after the seconds is left out of the comparison.
        EXPECT_EQ(at->ToIsoString().substr(0, 19), c.text);
    }
}

TEST(ClockOverride, HeldOrRunningOn)
{
    const DateTime at = *Platform::ClockOverride::ParseLocal("2026-03-06T10:00:00");
    Platform::ClockOverride::Start(at, false);
    EXPECT_EQ(DateTime::Now(), at);
    Platform::ClockOverride::Start(at, true);
    const DateTime now = DateTime::Now();
    // A running clock has moved on by an unknown small amount, so a five-second window replaces
    // equality.
    EXPECT_GE(now, at);
    EXPECT_LT(now, at.AddSeconds(5));
    // The override is static state and would otherwise leak into later tests.
    DateTime::ResetClock();
}

} // namespace
