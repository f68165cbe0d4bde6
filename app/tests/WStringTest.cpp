/*
 * Checks WString's empty and null construction, appending and assigning from itself, exact
 * equality, ordinal comparison as a qsort comparator, and line counting where only CRLF breaks a
 * line.
 */
#include "app/WString.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

TEST(WString, EmptyIsAllocatedAndStaysEmptyOnAppend)
{
    WString empty;
    ASSERT_NE(empty.Text(), nullptr);
    EXPECT_EQ(empty.Text()[0], 0);
    WString fromNull(static_cast<const WCHAR*>(nullptr));
    EXPECT_TRUE(fromNull.IsEmpty());
    WString text(u"abc");
    text.Append(empty);
    EXPECT_EQ(std::u16string(text.Text()), u"abc");
}

TEST(WString, AppendAndAssignWorkOnThemselves)
{
    WString text(u"ab");
    text.Append(text);
    EXPECT_EQ(std::u16string(text.Text()), u"abab");
    text.Assign(text);
    EXPECT_EQ(std::u16string(text.Text()), u"abab");
    // The source points inside the buffer being replaced: the second "ab" of "abab".
    text.Assign(text.Text() + 2);  // raw text from inside its own buffer
    EXPECT_EQ(std::u16string(text.Text()), u"ab");
}

TEST(WString, EqualityIsExact)
{
    EXPECT_TRUE(WString(u"Work") == WString(u"Work"));
    EXPECT_TRUE(WString(u"Work") != WString(u"work"));
    EXPECT_TRUE(WString(u"Work") != WString(u"Work "));
}

TEST(WString, CompareIsOrdinalAndSortsAnArray)
{
    // Ordinal means by code unit: 'Z' (0x5A) sorts before 'a' (0x61), and fullwidth U+FF21 after
    // 'z'.
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int sign;
    } cases[] = {
        {u"", u"", 0}, {u"a", u"b", -1}, {u"ab", u"a", 1}, {u"Z", u"a", -1}, {u"\uFF21", u"z", 1},
    };
    for (const Case& c : cases) {
        int result = WString::Compare(WString(c.a), WString(c.b));
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
    WString names[] = {WString(u"Personal"), WString(u"Business"), WString(u"Ideas"), WString(u"")};
    // Compare has the shape qsort needs, so an array sorts directly; the empty name comes first.
    std::qsort(names, 4, sizeof(WString), WString::Compare);
    EXPECT_EQ(std::u16string(names[0].Text()), u"");
    EXPECT_EQ(std::u16string(names[1].Text()), u"Business");
    EXPECT_EQ(std::u16string(names[3].Text()), u"Personal");
}

TEST(WString, LineCount)
{
    // Only "\r\n" ends a line: a lone "\r" or "\n\r" does not, a trailing "\r\n" adds an empty
    // last line, and "" counts as one line.
    struct Case {
        const char16_t* text;
        int lines;
    } cases[] = {
        {u"", 1}, {u"a\r\nb", 2}, {u"a\rb", 1}, {u"a\r\n", 2}, {u"\r\n\r\n", 3}, {u"a\n\rb", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WString(c.text).LineCount(), c.lines);
}
