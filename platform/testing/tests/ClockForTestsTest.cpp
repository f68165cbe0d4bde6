/*
 * Checks that a ClockForTests object pins what GetLocalTime reports, including the derived day of
 * week, that Set with only a date puts the hour at 12, and that leaving its scope releases the
 * clock.
 */
#include "testing/ClockForTests.h"

#include <gtest/gtest.h>

TEST(ClockForTests, FixesTheClockAndLetsItGo)
{
    {
        platform::ClockForTests clock(2026, 12, 16, 9, 30);
        EXPECT_TRUE(platform::ClockIsFixed());
        SYSTEMTIME now{};
        GetLocalTime(&now);
        EXPECT_EQ(now.wYear, 2026);
        EXPECT_EQ(now.wMonth, 12);
        EXPECT_EQ(now.wDay, 16);
        EXPECT_EQ(now.wHour, 9);
        EXPECT_EQ(now.wMinute, 30);
        EXPECT_EQ(now.wDayOfWeek, 3) << "a Wednesday";
        clock.Set(2027, 1, 1);
        GetLocalTime(&now);
        EXPECT_EQ(now.wYear, 2027);
        EXPECT_EQ(now.wHour, 12);
    }
    EXPECT_FALSE(platform::ClockIsFixed());
}
