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
    EXPECT_EQ(Formatted(Date(2029, 12, 31)), u"12/31/2029");
    EXPECT_EQ(Formatted(Date(2026, 3, 5)), u"3/5/2026");
    SYSTEMTIME parsed{};
    ASSERT_TRUE(platform::ParseShortDate(u"3/5/2026", &parsed));
    EXPECT_EQ(parsed.wYear, 2026);
    EXPECT_EQ(parsed.wMonth, 3);
    EXPECT_EQ(parsed.wDay, 5);
    ASSERT_TRUE(platform::ParseShortDate(u"03/05/2026", &parsed));
    for (const char16_t* bad : {u"13/1/2026", u"2/30/2026", u"3/5", u"3-5-2026", u"3/5/2026x", u""})
        EXPECT_FALSE(platform::ParseShortDate(bad, &parsed)) << platform::Utf16ToUtf8(bad);
}

TEST(Locale, OtherPicturesAndTwoDigitYears)
{
    platform::SetShortDateFormat(u"dd.MM.yy");
    EXPECT_EQ(Formatted(Date(2005, 7, 4)), u"04.07.05");
    SYSTEMTIME parsed{};
    ASSERT_TRUE(platform::ParseShortDate(u"04.07.29", &parsed));
    EXPECT_EQ(parsed.wYear, 2029);
    ASSERT_TRUE(platform::ParseShortDate(u"04.07.30", &parsed));
    EXPECT_EQ(parsed.wYear, 1930);
    platform::SetShortDateFormat(u"M/d/yyyy");
    EXPECT_EQ(Formatted(Date(2026, 12, 16), u"dddd, MMM d 'of' yyyy"), u"Wednesday, Dec 16 of 2026");
}

TEST(Locale, BufferSizeRules)
{
    platform::SetShortDateFormat(u"M/d/yyyy");
    SYSTEMTIME date = Date(2029, 12, 31);
    EXPECT_EQ(GetDateFormatW(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, &date, nullptr, nullptr, 0), 11);
    WCHAR small[5];
    EXPECT_EQ(GetDateFormatW(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, &date, nullptr, small, 5), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}
