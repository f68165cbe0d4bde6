/*
 * Checks the wide printf family: the conversions it understands, how wnsprintfW cuts output to its
 * buffer, and the limit wsprintfW keeps.
 */
#include "core/Format.h"
#include "core/WideText.h"

#include <gtest/gtest.h>

namespace {

// Uses a buffer of kWsprintfLimit, the most that wsprintfW output can fill.
std::u16string Format(const char16_t* format, ...)
{
    WCHAR buffer[kWsprintfLimit];
    va_list args;
    va_start(args, format);
    wvsprintfW(buffer, format, args);
    va_end(args);
    return buffer;
}

}  // namespace

TEST(Format, Conversions)
{
    EXPECT_EQ(Format(u"%04d/%02d/%02d", 2026, 3, 9), u"2026/03/09");
    EXPECT_EQ(Format(u"[%s]", u"text"), u"[text]");
    EXPECT_EQ(Format(u"[%5s|%-5s]", u"ab", u"cd"), u"[   ab|cd   ]");
    EXPECT_EQ(Format(u"[%.2s]", u"abcdef"), u"[ab]");
    EXPECT_EQ(Format(u"%d %i %u", -42, 7, 4000000000u), u"-42 7 4000000000");
    EXPECT_EQ(Format(u"%x %X %08x", 255u, 255u, 0xBEEFu), u"ff FF 0000beef");
    EXPECT_EQ(Format(u"%c%c", u'O', u'K'), u"OK");
    // Zero padding follows the sign, and the sign counts toward the width.
    EXPECT_EQ(Format(u"%05d", -12), u"-0012");
    EXPECT_EQ(Format(u"%ld %lu", 5, 6u), u"5 6");
    EXPECT_EQ(Format(u"100%%"), u"100%");
    EXPECT_EQ(Format(u"%s", static_cast<const WCHAR*>(nullptr)), u"(null)");
    // Unknown conversions and a trailing % are copied as they stand.
    EXPECT_EQ(Format(u"%q and %"), u"%q and %");
}

TEST(Format, BoundedOutputIsCutAndTerminated)
{
    WCHAR buffer[6];
    // Six slots hold five characters and the terminator; cut output returns -1, whole output
    // returns its length.
    EXPECT_EQ(wnsprintfW(buffer, 6, u"%s", u"abcdefgh"), -1);
    EXPECT_EQ(std::u16string(buffer), u"abcde");
    EXPECT_EQ(wnsprintfW(buffer, 6, u"%d", 12), 2);
    EXPECT_EQ(std::u16string(buffer), u"12");
}

TEST(Format, WsprintfStopsAtThePlatformLimit)
{
    std::u16string longText(3000, u'x');
    // Filled with # so that any write past the limit shows.
    std::vector<WCHAR> buffer(4000, u'#');
    int written = wsprintfW(buffer.data(), u"%s", longText.c_str());
    EXPECT_EQ(written, kWsprintfLimit - 1);
    EXPECT_EQ(buffer[kWsprintfLimit - 1], 0);
    EXPECT_EQ(buffer[kWsprintfLimit], u'#') << "nothing written past the limit";
}
