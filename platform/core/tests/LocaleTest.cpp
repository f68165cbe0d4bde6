/*
 * Checks the device locale: the short-date picture set by SetShortDateFormat formats dates and
 * parses them back, two- and one-digit years land near the device's year, and GetDateFormatW,
 * GetTimeFormatW and GetLocaleInfoW keep their buffer and error rules. The picture and the fixed
 * clock are process-wide, so each test sets the picture it needs and clears any clock it fixed.
 */
#include "core/DateTime.h"
#include "core/LastError.h"
#include "core/Locale.h"
#include "core/WideText.h"

#include <gtest/gtest.h>

namespace {

SYSTEMTIME Date(int y, int m, int d)
{
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(m);
    t.wDay = static_cast<WORD>(d);
    return t;
}

// Uses the short-date picture unless one is passed; a failed call yields <failed> so the check
// shows the failure instead of reading an unwritten buffer.
std::u16string Formatted(const SYSTEMTIME& date, LPCWSTR picture = nullptr)
{
    WCHAR buffer[64];
    int written = GetDateFormatW(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, &date, picture, buffer, 64);
    return written ? buffer : u"<failed>";
}

}  // namespace

TEST(Locale, ShortDateFormatsAndParsesBack)
{
    platform::SetShortDateFormat(u"M/d/yyyy");
    // M and d print no leading zero, so March 5 is 3/5/2026.
    EXPECT_EQ(Formatted(Date(2029, 12, 31)), u"12/31/2029");
    EXPECT_EQ(Formatted(Date(2026, 3, 5)), u"3/5/2026");
    SYSTEMTIME parsed{};
    ASSERT_TRUE(platform::ParseShortDate(u"3/5/2026", &parsed));
    EXPECT_EQ(parsed.wYear, 2026);
    EXPECT_EQ(parsed.wMonth, 3);
    EXPECT_EQ(parsed.wDay, 5);
    ASSERT_TRUE(platform::ParseShortDate(u"03/05/2026", &parsed));
    // Each text fails for one reason: month 13, February 30, no year, wrong separator, trailing
    // text, or nothing at all.
    for (const char16_t* bad : {u"13/1/2026", u"2/30/2026", u"3/5", u"3-5-2026", u"3/5/2026x", u""})
        EXPECT_FALSE(platform::ParseShortDate(bad, &parsed)) << platform::Utf16ToUtf8(bad);
}

// A two-digit year is the one nearest the device's year: from 50 years before it to 49
// after.
TEST(Locale, TwoDigitYearsSlideWithTheDevicesYear)
{
    platform::SetShortDateFormat(u"dd.MM.yy");
    // yy keeps two digits with a leading zero, so 2005 prints as 05.
    EXPECT_EQ(Formatted(Date(2005, 7, 4)), u"04.07.05");
    struct Case {
        int deviceYear;
        const char16_t* text;
        int year;
    } const cases[] = {
        {2026, u"04.07.29", 2029}, {2026, u"04.07.30", 2030}, {2026, u"04.07.75", 2075}, {2026, u"04.07.76", 1976},
        {2026, u"04.07.99", 1999}, {2026, u"04.07.00", 2000}, {2080, u"04.07.30", 2030}, {2080, u"04.07.29", 2129},
        {1999, u"04.07.48", 2048}, {1999, u"04.07.49", 1949},
    };
    for (const Case& c : cases) {
        // Only the year of this June 1 noon clock matters. In 2026 the window is 1976..2075, so 75
        // gives 2075 and 76 gives 1976; in 2080 it is 2030..2129, so 29 gives 2129.
        platform::SetFixedClock(SYSTEMTIME{static_cast<WORD>(c.deviceYear), 6, 0, 1, 12, 0, 0, 0});
        SYSTEMTIME parsed{};
        ASSERT_TRUE(platform::ParseShortDate(c.text, &parsed)) << platform::Utf16ToUtf8(c.text);
        EXPECT_EQ(parsed.wYear, c.year) << platform::Utf16ToUtf8(c.text) << " in " << c.deviceYear;
    }
    platform::ClearFixedClock();
    platform::SetShortDateFormat(u"M/d/yyyy");
    // A passed picture overrides the short date: dddd is the full day name, MMM the short month
    // name, and quoted text is copied as it stands.
    EXPECT_EQ(Formatted(Date(2026, 12, 16), u"dddd, MMM d 'of' yyyy"), u"Wednesday, Dec 16 of 2026");
}

// Every short-date picture parses back what it formats.
TEST(Locale, EveryPictureParsesWhatItFormats)
{
    // Fixes the device at 2026-12-16, which keeps the year windows stable.
    platform::SetFixedClock(SYSTEMTIME{2026, 12, 3, 16, 9, 0, 0, 0});
    // Some pictures, such as yyMd, run numbers together with no separator, so parsing cannot rely
    // on one to end a field.
    const char16_t* const pictures[] = {
        u"M/d/yyyy",       u"M/d/yy",      u"MM/dd/yy",         u"d.M.yyyy",      u"dd.MM.yy",
        u"yyyy-MM-dd",     u"yy/MM/dd",    u"dd-MMM-yyyy",      u"d MMMM yyyy",   u"MMM d, yyyy",
        u"ddd, d MMM yy",  u"dddd d MMMM yyyy", u"'Day' d 'of' MMMM yyyy", u"yyyyMMdd", u"d/M/y",
        u"yyMd",           u"dMyy",        u"d/M/y 'yr'",
    };
    const SYSTEMTIME dates[] = {Date(2026, 1, 5),  Date(2030, 12, 31), Date(2000, 2, 29), Date(1999, 7, 4),
                                Date(2075, 11, 30), Date(1977, 3, 1),  Date(2026, 10, 12), Date(2022, 6, 1)};
    for (const char16_t* picture : pictures) {
        platform::SetShortDateFormat(picture);
        // A year of one digit reaches the decade around the device's year (2022..2031).
        bool oneDigitYear = std::u16string_view(picture).find(u"yy") == std::u16string_view::npos &&
                            std::u16string_view(picture).find(u"y") != std::u16string_view::npos;
        for (const SYSTEMTIME& date : dates) {
            // One digit names a year only within that decade: 2000 prints as 0 under d/M/y and
            // would read back in 2030, so such dates are skipped for these pictures.
            if (oneDigitYear && (date.wYear < 2022 || date.wYear > 2031))
                continue;
            std::u16string text = Formatted(date);
            SYSTEMTIME parsed{};
            std::string what = platform::Utf16ToUtf8(picture) + ": " + platform::Utf16ToUtf8(text);
            ASSERT_TRUE(platform::ParseShortDate(text, &parsed)) << what;
            EXPECT_EQ(parsed.wYear, date.wYear) << what;
            EXPECT_EQ(parsed.wMonth, date.wMonth) << what;
            EXPECT_EQ(parsed.wDay, date.wDay) << what;
        }
    }
    platform::SetShortDateFormat(u"dd-MMM-yyyy");
    SYSTEMTIME parsed{};
    // Month names match in either case, and text that is no month name fails.
    EXPECT_TRUE(platform::ParseShortDate(u"05-jan-2030", &parsed)) << "month names in either case";
    EXPECT_FALSE(platform::ParseShortDate(u"05-Jax-2030", &parsed));
    platform::SetShortDateFormat(u"M/d/yyyy");
    platform::ClearFixedClock();
}

TEST(Locale, BufferSizeRules)
{
    platform::SetShortDateFormat(u"M/d/yyyy");
    SYSTEMTIME date = Date(2029, 12, 31);
    // A zero size asks for the length with the terminator: 12/31/2029 has 10 characters, so 11.
    EXPECT_EQ(GetDateFormatW(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, &date, nullptr, nullptr, 0), 11);
    WCHAR small[5];
    // A buffer that is too small gets 0, with the reason in the last error.
    EXPECT_EQ(GetDateFormatW(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, &date, nullptr, small, 5), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(Locale, DatePictureFields)
{
    struct Case {
        const char16_t* picture;
        int y, m, d;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"d dd", 2026, 3, 5, u"5 05"},
        {u"ddd dddd", 2026, 12, 16, u"Wed Wednesday"},
        {u"M MM MMM MMMM", 2026, 9, 1, u"9 09 Sep September"},
        {u"y|yy|yyy|yyyy", 2016, 1, 1, u"6|16|2016|2016"},
        {u"y|yy", 2009, 1, 1, u"9|09"},
        {u"'d' d 'o''clock' ''", 2026, 1, 2, u"d 2 o'clock '"},
        {u"ddd yyy/MM/dd", 2003, 1, 15, u"Wed 2003/01/15"},
    };
    // y gives the year's last digit unpadded and yy two digits (2009 gives 9 and 09), while yyy
    // prints the whole year; '' gives one quote mark inside or outside quoted text.
    for (const Case& c : cases)
        EXPECT_EQ(Formatted(Date(c.y, c.m, c.d), c.picture), c.text) << platform::Utf16ToUtf8(c.picture);
}

TEST(Locale, TimePicturesAndFlags)
{
    struct Case {
        const char16_t* picture;
        DWORD flags;
        int hour, minute, second;
        const char16_t* text;
    };
    // The default picture is h:mm:ss tt, so hour 0 shows as 12 AM and hour 12 as 12 PM; t keeps
    // only the marker's first letter. TIME_NOTIMEMARKER alone keeps the 12-hour clock, and only
    // TIME_FORCE24HOURFORMAT gives 14.
    const Case cases[] = {
        {nullptr, 0, 9, 5, 7, u"9:05:07 AM"},
        {nullptr, 0, 0, 0, 0, u"12:00:00 AM"},
        {nullptr, 0, 12, 30, 0, u"12:30:00 PM"},
        {nullptr, 0, 23, 59, 59, u"11:59:59 PM"},
        {u"HH:mm t", 0, 7, 8, 0, u"07:08 A"},
        {u"H 'h' m", 0, 17, 8, 0, u"17 h 8"},
        {nullptr, TIME_NOSECONDS, 14, 5, 7, u"2:05 PM"},
        {nullptr, TIME_NOMINUTESORSECONDS, 14, 5, 7, u"2 PM"},
        {nullptr, TIME_NOTIMEMARKER, 14, 5, 7, u"2:05:07"},
        {nullptr, TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER, 14, 5, 7, u"14:05:07"},
    };
    for (const Case& c : cases) {
        SYSTEMTIME time = Date(2026, 1, 1);
        time.wHour = static_cast<WORD>(c.hour);
        time.wMinute = static_cast<WORD>(c.minute);
        time.wSecond = static_cast<WORD>(c.second);
        WCHAR buffer[64];
        ASSERT_GT(GetTimeFormatW(LOCALE_USER_DEFAULT, c.flags, &time, c.picture, buffer, 64), 0);
        EXPECT_EQ(std::u16string(buffer), c.text) << platform::Utf16ToUtf8(c.picture ? c.picture : u"(default)");
    }
    SYSTEMTIME bad = Date(2026, 1, 1);
    bad.wHour = 24;
    WCHAR buffer[64];
    EXPECT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &bad, nullptr, buffer, 64), 0);
}

TEST(Locale, NamesAndItems)
{
    struct Case {
        LCTYPE type;
        const char16_t* text;
    };
    // Day names run from Monday (SDAYNAME1) to Sunday (SDAYNAME7); the abbreviated constants
    // follow the same order, so +2 is Wednesday and +8 from January is September.
    const Case cases[] = {
        {LOCALE_SDAYNAME1, u"Monday"},        {LOCALE_SDAYNAME7, u"Sunday"},
        {LOCALE_SABBREVDAYNAME1 + 2, u"Wed"}, {LOCALE_SMONTHNAME1, u"January"},
        {LOCALE_SMONTHNAME12, u"December"},   {LOCALE_SABBREVMONTHNAME1 + 8, u"Sep"},
        {LOCALE_STIMEFORMAT, u"h:mm:ss tt"},  {LOCALE_S1159, u"AM"},
        {LOCALE_S2359, u"PM"},                {LOCALE_IFIRSTDAYOFWEEK, u"6"},
    };
    for (const Case& c : cases) {
        WCHAR buffer[32];
        ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, c.type, buffer, 32), 0) << c.type;
        EXPECT_EQ(std::u16string(buffer), c.text) << c.type;
    }
    WCHAR buffer[32];
    // A type the locale lacks returns 0 with ERROR_INVALID_FLAGS.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x7777, buffer, 32), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    // Without a buffer the call gives the length: January plus its terminator is 8.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME1, nullptr, 0), 8);
    // Out-of-range numbers give empty text; DayName counts from Sunday at 0, unlike the
    // LOCALE_SDAYNAME constants.
    EXPECT_EQ(platform::MonthName(0, false), u"");
    EXPECT_EQ(platform::MonthName(13, true), u"");
    EXPECT_EQ(platform::DayName(7, false), u"");
    EXPECT_EQ(platform::DayName(0, true), u"Sun");
}
