/*
 * Checks date and clock conversions: variant dates counted in days from 1899-12-30 with the time
 * of day as a fraction, file times, a fixed device clock with a bias, and ISO date text. Each
 * variant row is converted both ways.
 */
#include "core/DateTime.h"

#include <gtest/gtest.h>

namespace {

// Sets only the date and time of day; the weekday and milliseconds stay zero.
SYSTEMTIME Date(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(m);
    t.wDay = static_cast<WORD>(d);
    t.wHour = static_cast<WORD>(h);
    t.wMinute = static_cast<WORD>(min);
    t.wSecond = static_cast<WORD>(s);
    return t;
}

}  // namespace

TEST(VariantTime, KnownDates)
{
    struct Case {
        SYSTEMTIME time;
        DATE date;
    } cases[] = {
        {Date(1899, 12, 30), 0.0},
        {Date(1900, 1, 1), 2.0},
        {Date(4501, 1, 1), 949998.0},  // the store's "no date"
        {Date(2026, 12, 16, 12), 46372.5},
        {Date(1899, 12, 29, 6), -1.25},  // fraction counts forward from midnight
    };
    for (const Case& c : cases) {
        SYSTEMTIME in = c.time;
        // Starts far from every expected value, so a call that reports success without writing
        // fails the check.
        DATE date = -999;
        ASSERT_TRUE(SystemTimeToVariantTime(&in, &date));
        EXPECT_DOUBLE_EQ(date, c.date) << c.time.wYear;
        SYSTEMTIME out{};
        // Converts the row's DATE back, not the computed one, so each direction is checked on its
        // own; -1.25 must give 06:00 on 1899-12-29.
        ASSERT_TRUE(VariantTimeToSystemTime(c.date, &out));
        EXPECT_EQ(out.wYear, c.time.wYear);
        EXPECT_EQ(out.wMonth, c.time.wMonth);
        EXPECT_EQ(out.wDay, c.time.wDay);
        EXPECT_EQ(out.wHour, c.time.wHour);
    }
}

TEST(VariantTime, RejectsOutOfRange)
{
    SYSTEMTIME out{};
    // 1e9 days lies far past any year a WORD can hold; NaN must fail rather than yield a date.
    EXPECT_FALSE(VariantTimeToSystemTime(1e9, &out));
    EXPECT_FALSE(VariantTimeToSystemTime(std::numeric_limits<double>::quiet_NaN(), &out));
    SYSTEMTIME bad = Date(2026, 2, 30);
    DATE date;
    EXPECT_FALSE(SystemTimeToVariantTime(&bad, &date));
}

TEST(FileTime, RoundTripAndWeekday)
{
    SYSTEMTIME in = Date(2026, 12, 16, 9, 30, 15);
    in.wMilliseconds = 250;
    FILETIME file;
    ASSERT_TRUE(SystemTimeToFileTime(&in, &file));
    SYSTEMTIME out{};
    ASSERT_TRUE(FileTimeToSystemTime(&file, &out));
    // The weekday counts from Sunday at 0, so the 1601-01-01 epoch below gives 1, a Monday.
    EXPECT_EQ(out.wDayOfWeek, 3) << "2026-12-16 is a Wednesday";
    EXPECT_EQ(out.wMilliseconds, 250);
    EXPECT_EQ(out.wSecond, 15);
    FILETIME epoch{0, 0};
    ASSERT_TRUE(FileTimeToSystemTime(&epoch, &out));
    EXPECT_EQ(out.wYear, 1601);
    EXPECT_EQ(out.wDayOfWeek, 1);
}

TEST(DeviceClock, FixedClockStandsStillAndAppliesBias)
{
    // The bias of 60 puts UTC an hour after local time, so 10:00 local reads as 11:00 UTC.
    platform::SetFixedClock(Date(2026, 12, 16, 10, 0, 0), 60);
    SYSTEMTIME local, utc;
    GetLocalTime(&local);
    GetSystemTime(&utc);
    EXPECT_EQ(local.wHour, 10);
    EXPECT_EQ(local.wDayOfWeek, 3);
    EXPECT_EQ(utc.wHour, 11);
    platform::ClearFixedClock();
    EXPECT_FALSE(platform::ClockIsFixed());
}

TEST(DeviceClock, ParsesIsoText)
{
    SYSTEMTIME t{};
    // 2024 is a leap year, so February 29 is valid; the same day in 2023 below is not.
    EXPECT_TRUE(platform::ParseIsoDateTime("2024-02-29", &t));
    EXPECT_TRUE(platform::ParseIsoDateTime("2024-02-29T23:59:59", &t));
    EXPECT_EQ(t.wSecond, 59);
    for (const char* bad : {"2023-02-29", "2024-13-01", "2024-01-01T25:00:00", "2024-01-01x", ""})
        EXPECT_FALSE(platform::ParseIsoDateTime(bad, &t)) << bad;
}
