// Fonts: metrics of the pinned face at several heights, extents, face fallback and safe
// handling of face names.
#include "gdi/tests/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace gditest;

namespace {

// Requested lfHeight followed by the expected metrics and the width of "Hello" for that request.
struct MetricsCase {
    LONG lfHeight;
    LONG height, ascent, descent, internalLeading, averageWidth, maxWidth, helloWidth;
};

// DejaVu Sans has 2048 units per em, Windows ascent 1901 and descent 483, average width
// 1038: at an em of 12 pixels that is 11 + 3 = 14 and 6. A positive height is the cell:
// 12 pixels give an em of 10 (12 * 2048 / 2384 rounded).
const MetricsCase kMetrics[] = {
    {-12, 14, 11, 3, 2, 6, 22, 29},
    {-13, 15, 12, 3, 2, 7, 24, 34},
    {-16, 19, 15, 4, 3, 8, 30, 40},
    {-24, 28, 22, 6, 4, 12, 45, 62},
    {12, 12, 9, 3, 2, 5, 19, 26},
    {16, 16, 13, 3, 2, 7, 26, 37},
    {0, 14, 11, 3, 2, 6, 22, 29},  // the default height is an em of 12
};

}  // namespace

TEST(TextMetrics, PinnedFaceAtSeveralHeights)
{
    Paper paper(8, 8);
    for (const MetricsCase& c : kMetrics) {
        // Tags each failure with the height it came from.
        SCOPED_TRACE(c.lfHeight);
        SelectedFont font(paper.Dc(), u"DejaVu Sans", c.lfHeight);
        ASSERT_TRUE(font.Font());
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(paper.Dc(), &tm));
        EXPECT_EQ(tm.tmHeight, c.height);
        EXPECT_EQ(tm.tmAscent, c.ascent);
        EXPECT_EQ(tm.tmDescent, c.descent);
        // No external leading is expected, so the cell height is exactly ascent plus descent.
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_EQ(tm.tmInternalLeading, c.internalLeading);
        EXPECT_EQ(tm.tmExternalLeading, 0);
        EXPECT_EQ(tm.tmAveCharWidth, c.averageWidth);
        EXPECT_EQ(tm.tmMaxCharWidth, c.maxWidth);
        EXPECT_EQ(tm.tmWeight, FW_NORMAL);
        EXPECT_EQ(tm.tmOverhang, 0);
        EXPECT_EQ(tm.tmDigitizedAspectX, 96);
        EXPECT_EQ(tm.tmDigitizedAspectY, 96);
        EXPECT_EQ(tm.tmFirstChar, 0x20);
        EXPECT_GE(tm.tmLastChar, 0x2000);
        EXPECT_EQ(tm.tmBreakChar, 0x20);
        EXPECT_EQ(tm.tmItalic, 0);
        EXPECT_EQ(tm.tmUnderlined, 0);
        EXPECT_EQ(tm.tmStruckOut, 0);
        // By the GDI convention the pitch bit is set for a variable-pitch face, as DejaVu Sans is.
        EXPECT_EQ(tm.tmPitchAndFamily, TMPF_FIXED_PITCH | TMPF_VECTOR | TMPF_TRUETYPE | FF_SWISS);
        EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32W(paper.Dc(), u"Hello", 5, &size));
        EXPECT_EQ(size.cx, c.helloWidth);
        // The extent's height is expected to equal tmHeight for the same font.
        EXPECT_EQ(size.cy, c.height);
    }
}

// The character range is the font's map cut at 0xFFFF: DejaVu maps emoji past it, and its
// last character below it is the replacement character.
TEST(TextMetrics, CharacterRangeEndsAtTheLastMappedCharacterBelow0x10000)
{
    Paper paper(8, 8);
    // Both faces are expected to give the same range at both heights.
    for (const WCHAR* face : {u"DejaVu Sans", u"DejaVu Sans Mono"}) {
        for (LONG height : {-12, -24}) {
            SelectedFont font(paper.Dc(), face, height);
            TEXTMETRICW tm{};
            ASSERT_TRUE(GetTextMetricsW(paper.Dc(), &tm));
            EXPECT_EQ(tm.tmFirstChar, 0x20);
            EXPECT_EQ(tm.tmLastChar, 0xFFFD);
            EXPECT_EQ(tm.tmDefaultChar, 0x20);
        }
    }
}

TEST(TextMetrics, StyleFlagsReachTheMetrics)
{
    Paper paper(8, 8);
    LOGFONTW logFont = MakeLogFont(u"DejaVu Sans", -12, FW_BOLD);
    logFont.lfItalic = 1;
    logFont.lfUnderline = 1;
    logFont.lfStrikeOut = 1;
    SelectedFont font(paper.Dc(), logFont);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(paper.Dc(), &tm));
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(tm.tmItalic, 1);
    EXPECT_EQ(tm.tmUnderlined, 1);
    EXPECT_EQ(tm.tmStruckOut, 1);
    // The style flags must not change the face name reported back.
    EXPECT_EQ(FaceOf(paper.Dc()), u"DejaVu Sans");
}

TEST(TextMetrics, BoldTextIsWider)
{
    Paper paper(8, 8);
    SIZE regular{};
    SIZE bold{};
    {
        // Each scope restores the previous font before the next SelectedFont is made, so the two
        // measurements never overlap.
        SelectedFont font(paper.Dc(), MakeLogFont(u"DejaVu Sans", -12, FW_NORMAL));
        GetTextExtentPoint32W(paper.Dc(), u"Tasks", 5, &regular);
    }
    {
        SelectedFont font(paper.Dc(), MakeLogFont(u"DejaVu Sans", -12, FW_BOLD));
        GetTextExtentPoint32W(paper.Dc(), u"Tasks", 5, &bold);
    }
    EXPECT_GT(bold.cx, regular.cx);
    EXPECT_EQ(bold.cy, regular.cy);
}

TEST(TextMetrics, WidthStretchesTowardsTheAverageWidth)
{
    Paper paper(8, 8);
    LOGFONTW logFont = MakeLogFont(u"DejaVu Sans", -12);
    for (LONG width : {4, 6, 9}) {
        // lfWidth is expected to become the average width exactly, while the height stays 14 as in
        // the -12 row.
        logFont.lfWidth = width;
        SelectedFont font(paper.Dc(), logFont);
        TEXTMETRICW tm{};
        GetTextMetricsW(paper.Dc(), &tm);
        EXPECT_EQ(tm.tmAveCharWidth, width);
        EXPECT_EQ(tm.tmHeight, 14) << "the width leaves the height alone";
    }
}

TEST(TextMetrics, ExtentGrowsWithTheText)
{
    Paper paper(8, 8);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
    const char16_t* text = u"Buy milk and bread";
    int previous = -1;
    // Every prefix of the 18-character text must be wider than the one before, and the empty
    // prefix has width 0.
    for (int count = 0; count <= 18; ++count) {
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32W(paper.Dc(), text, count, &size));
        if (count == 0)
            EXPECT_EQ(size.cx, 0);
        else
            EXPECT_GT(size.cx, previous) << count;
        previous = size.cx;
    }
    SIZE wide{};
    SIZE narrow{};
    GetTextExtentPoint32W(paper.Dc(), u"WWWW", 4, &wide);
    GetTextExtentPoint32W(paper.Dc(), u"iiii", 4, &narrow);
    EXPECT_GT(wide.cx, 2 * narrow.cx) << "proportional widths";
}

TEST(TextMetrics, PartialExtentsAndFit)
{
    Paper paper(8, 8);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
    int extents[5] = {};
    int fit = -1;
    SIZE size{};
    // extents[i] is the width of the first i + 1 characters, and fit counts how many characters
    // stay within 15 pixels; the full width 29 matches the -12 row.
    ASSERT_TRUE(GetTextExtentExPointW(paper.Dc(), u"Hello", 5, 15, &fit, extents, &size));
    EXPECT_EQ(size.cx, 29);
    EXPECT_EQ(extents[4], 29);
    for (int i = 1; i < 5; ++i)
        EXPECT_GT(extents[i], extents[i - 1]);
    EXPECT_GT(fit, 0);
    EXPECT_LT(fit, 5);
    // The fit lands where the extents cross 15: the last counted character ends at or before 15,
    // the next one ends past it.
    EXPECT_LE(extents[fit - 1], 15);
    EXPECT_GT(extents[fit], 15);
}

TEST(TextMetrics, MissingFacesFallBackToTheDefaultSans)
{
    Paper paper(8, 8);
    for (const char16_t* face : {u"Tahoma", u"NoSuchFace", u""}) {
        SelectedFont font(paper.Dc(), face, -12);
        ASSERT_TRUE(font.Font()) << "a missing face still gives a font";
        // Each name in the list is expected to resolve to DejaVu Sans at the height of the -12
        // row.
        EXPECT_EQ(FaceOf(paper.Dc()), u"DejaVu Sans");
        TEXTMETRICW tm{};
        GetTextMetricsW(paper.Dc(), &tm);
        EXPECT_EQ(tm.tmHeight, 14);
    }
}

TEST(TextMetrics, LongAndUnterminatedFaceNamesAreSafe)
{
    Paper paper(8, 8);
    LOGFONTW longName = MakeLogFont(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde", -12);  // 31 characters
    // 31 characters plus the terminator fill all 32 slots of lfFaceName, so index 31 must hold the
    // terminator.
    EXPECT_EQ(longName.lfFaceName[31], 0);
    HFONT font = CreateFontIndirectW(&longName);
    ASSERT_TRUE(font);
    LOGFONTW unterminated = MakeLogFont(u"", -12);
    for (WCHAR& ch : unterminated.lfFaceName)
        ch = u'Q';  // all 32 characters, no terminator
    HFONT other = CreateFontIndirectW(&unterminated);
    ASSERT_TRUE(other);
    HGDIOBJ previous = SelectObject(paper.Dc(), other);
    // A name with no terminator still selects a font, and the fallback face is reported.
    EXPECT_EQ(FaceOf(paper.Dc()), u"DejaVu Sans");
    LOGFONTW back{};
    // The font keeps the whole description, and reading it back gives the same bytes, including
    // the unterminated name.
    EXPECT_EQ(GetObjectW(other, sizeof back, &back), static_cast<int>(sizeof back));
    EXPECT_EQ(std::memcmp(&back, &unterminated, sizeof back), 0) << "the description comes back unchanged";
    SelectObject(paper.Dc(), previous);
    DeleteObject(font);
    DeleteObject(other);
}

TEST(TextMetrics, HostileSizesAreClamped)
{
    Paper paper(8, 8);
    // Extreme heights are also used as widths; each must still yield a font whose cell is between
    // 1 and 999 pixels.
    for (LONG height : {INT32_MIN, INT32_MAX, -100000, 100000}) {
        LOGFONTW logFont = MakeLogFont(u"DejaVu Sans", height);
        logFont.lfWidth = height;
        HFONT font = CreateFontIndirectW(&logFont);
        ASSERT_TRUE(font) << height;
        HGDIOBJ previous = SelectObject(paper.Dc(), font);
        TEXTMETRICW tm{};
        EXPECT_TRUE(GetTextMetricsW(paper.Dc(), &tm));
        EXPECT_GT(tm.tmHeight, 0);
        EXPECT_LT(tm.tmHeight, 1000);
        SelectObject(paper.Dc(), previous);
        DeleteObject(font);
    }
}

TEST(TextMetrics, FaceNameBufferIsRespected)
{
    Paper paper(8, 8);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
    // With no buffer the call reports the space needed: the 11 characters of "DejaVu Sans" plus a
    // terminator, 12.
    EXPECT_EQ(GetTextFaceW(paper.Dc(), 0, nullptr), 12);
    WCHAR shortBuffer[6];
    std::fill(std::begin(shortBuffer), std::end(shortBuffer), u'#');
    // A count of 4 leaves room for 3 characters and a terminator, so "Dej" is written and slots 4
    // and 5 keep '#'.
    GetTextFaceW(paper.Dc(), 4, shortBuffer);
    EXPECT_EQ(std::u16string(shortBuffer), u"Dej");
    EXPECT_EQ(shortBuffer[4], u'#') << "nothing written past the count";
}

TEST(TextMetrics, CreateFontTakesTheFieldsOfALogFont)
{
    Paper paper(8, 8);
    HFONT font = CreateFontW(-13, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, u"DejaVu Sans");
    ASSERT_TRUE(font);
    LOGFONTW logFont{};
    GetObjectW(font, sizeof logFont, &logFont);
    EXPECT_EQ(logFont.lfHeight, -13);
    EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    EXPECT_EQ(logFont.lfItalic, 1);
    EXPECT_EQ(std::u16string(logFont.lfFaceName), u"DejaVu Sans");
    HGDIOBJ previous = SelectObject(paper.Dc(), font);
    TEXTMETRICW tm{};
    GetTextMetricsW(paper.Dc(), &tm);
    // -13 requests the same em as the -13 row, so the cell is 15.
    EXPECT_EQ(tm.tmHeight, 15);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(tm.tmItalic, 1);
    SelectObject(paper.Dc(), previous);
    DeleteObject(font);
}
