/*
 * Tests the BSTR calls: lengths in characters and in bytes, the terminator after the text,
 * embedded zeros, null inputs, cutting and blank allocation, odd byte lengths, reallocation, and
 * lengths too large to allocate. Each test frees what it allocates with SysFreeString.
 */
#include "com/Bstr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(Bstr, LengthsOfAllocatedStrings)
{
    struct Case {
        const char16_t* text;
        UINT length;
    };
    const Case cases[] = {
        {u"", 0},
        {u"a", 1},
        {u"Work", 4},
        {u"Besprechung \u00fcber \u65e5\u672c", 19},
    };
    for (const Case& c : cases) {
        BSTR text = SysAllocString(c.text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(SysStringLen(text), c.length);
        EXPECT_EQ(SysStringByteLen(text), c.length * 2);
        EXPECT_EQ(std::u16string(text), c.text);
        // The index equal to the length reads the terminator, which lies past the counted text.
        EXPECT_EQ(text[c.length], 0) << "terminated";
        SysFreeString(text);
    }
}

TEST(Bstr, NullsAreEmptyStrings)
{
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(Bstr, ExplicitLengthKeepsEmbeddedZerosAndCutsText)
{
    const char16_t withZero[] = {u'a', 0, u'b'};
    BSTR text = SysAllocStringLen(withZero, 3);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(text[2], u'b');
    EXPECT_EQ(text[3], 0);
    SysFreeString(text);

    BSTR cut = SysAllocStringLen(u"Subject", 3);
    EXPECT_EQ(std::u16string(cut), u"Sub");
    SysFreeString(cut);

    // A null source with a length gives that many zero characters, plus the terminator, all
    // checked by the loop.
    BSTR blank = SysAllocStringLen(nullptr, 5);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(SysStringLen(blank), 5u);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(blank[i], 0);
    SysFreeString(blank);
}

TEST(Bstr, ByteLengthsMayBeOdd)
{
    // A byte length of 3 gives a character length of 1, because only whole two-byte units count as
    // characters.
    BSTR text = SysAllocStringByteLen("abc", 3);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringByteLen(text), 3u);
    EXPECT_EQ(SysStringLen(text), 1u);
    EXPECT_EQ(std::memcmp(text, "abc", 3), 0);
    SysFreeString(text);
}

TEST(Bstr, ReallocationReplacesText)
{
    BSTR text = SysAllocString(u"old");
    EXPECT_TRUE(SysReAllocString(&text, u"new text"));
    EXPECT_EQ(std::u16string(text), u"new text");
    EXPECT_TRUE(SysReAllocStringLen(&text, u"abcdef", 2));
    EXPECT_EQ(std::u16string(text), u"ab");
    EXPECT_TRUE(SysReAllocString(&text, nullptr));
    EXPECT_EQ(text, nullptr);
    // Reallocation with no BSTR variable to update reports failure.
    EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
}

TEST(Bstr, ImpossibleLengthsFail)
{
    // 0xFFFFFFFF characters or bytes cannot be allocated, so both calls return null rather than a
    // string.
    EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(SysAllocStringByteLen(nullptr, 0xFFFFFFFFu), nullptr);
}
