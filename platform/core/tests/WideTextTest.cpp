/*
 * Checks UTF-8 and UTF-16 conversion, its handling of invalid input, and the wide C-string
 * helpers.
 */
#include "core/WideText.h"

#include <gtest/gtest.h>

TEST(WideText, Utf8RoundTrip)
{
    std::string text = "Tasks \xE2\x9C\x93 \xF0\x9F\x98\x80 \xE6\x97\xA5\xE6\x9C\xAC";
    std::u16string wide = platform::Utf8ToUtf16(text);
    EXPECT_EQ(wide.size(), 13u);  // the emoji is a surrogate pair
    EXPECT_EQ(platform::Utf16ToUtf8(wide), text);
}

TEST(WideText, BadInputBecomesReplacementCharacters)
{
    EXPECT_EQ(platform::Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(platform::Utf8ToUtf16("\xE2\x9C"), u"\uFFFD");
    // Overlong and cut-off sequences each become one replacement character.
    EXPECT_EQ(platform::Utf8ToUtf16("\xC0\x80"), u"\uFFFD") << "overlong";
    EXPECT_EQ(platform::Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

TEST(WideText, CopyTextAlwaysTerminates)
{
    WCHAR buffer[4] = {u'#', u'#', u'#', u'#'};
    // Four slots take three characters and the terminator; the result counts the characters
    // copied.
    EXPECT_EQ(CopyText(buffer, 4, u"abcdef"), 3u);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    EXPECT_EQ(CopyText(buffer, 0, u"x"), 0u);
    // A null source writes an empty string, clearing the a left by the first copy.
    EXPECT_EQ(CopyText(buffer, 4, nullptr), 0u);
    EXPECT_EQ(buffer[0], 0);
}

TEST(WideText, CStringFunctions)
{
    EXPECT_EQ(wcslen(u""), 0u);
    EXPECT_LT(wcscmp(u"ab", u"abc"), 0);
    EXPECT_EQ(_wcsicmp(u"VARNOCK.dll", u"varnock.DLL"), 0);
    EXPECT_NE(wcsstr(u"a, b", u", "), nullptr);
    EXPECT_EQ(wcschr(u"abc", u'z'), nullptr);
}
