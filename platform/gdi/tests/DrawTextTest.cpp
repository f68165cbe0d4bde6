// DrawTextW, ExtTextOutW and TextOutW: placement, rectangles, ellipses, prefixes, clipping and
// the rendered pixels themselves.
#include "gdi/tests/GdiTestSupport.h"

#include <gtest/gtest.h>

using namespace gditest;

namespace {

// The paper starts white, so any pixel other than kWhite is ink; kBlack is the default text colour
// drawn at full coverage.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The width GetTextExtentPoint32W gives for the whole string in the font selected into dc; the
// tests use it to predict where DrawTextW places text. The result is left at 0 if the call fails.
int TextWidth(HDC dc, std::u16string_view text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// True when inner lies wholly inside outer, edges included.
bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

struct AlignmentCase {
    UINT format;
    // For DT_VCENTER the 30-pixel-high rectangle leaves 16 spare rows, so the cell starts at 5 + 8
    // = 13; for DT_BOTTOM it starts at 35 - 14 = 21.
    int cellTop;  // where the 14-pixel line cell starts in the rectangle 10,5,90,35
    // The returned height counts from the rectangle's top to the cell's bottom, so it is 14 at the
    // top, 8 + 14 = 22 when centred and 16 + 14 = 30 at the bottom.
    int result;   // DrawTextW's answer
};

TEST(TextDrawing, SingleLineAlignment)
{
    const AlignmentCase cases[] = {
        {DT_LEFT | DT_TOP, 5, 14},     {DT_CENTER | DT_TOP, 5, 14},       {DT_RIGHT | DT_TOP, 5, 14},
        {DT_LEFT | DT_VCENTER, 13, 22}, {DT_CENTER | DT_VCENTER, 13, 22}, {DT_RIGHT | DT_BOTTOM, 21, 30},
    };
    // The first case records how far the ink of "HIH" starts below its cell top, and every later
    // case must repeat that offset.
    int inkBelowCellTop = -1;
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(c.format);
        Paper paper(100, 40);
        SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
        SetBkMode(paper.Dc(), TRANSPARENT);
        RECT rect{10, 5, 90, 35};
        EXPECT_EQ(DrawTextW(paper.Dc(), u"HIH", -1, &rect, c.format | DT_SINGLELINE | DT_NOPREFIX), c.result);
        RECT ink = paper.InkBounds(kWhite);
        int width = TextWidth(paper.Dc(), u"HIH");
        // For a width of 30, DT_CENTER gives 10 + 25 = 35, DT_RIGHT gives 90 - 30 = 60, and
        // DT_LEFT gives 10.
        int expectedLeft = (c.format & DT_CENTER) ? 10 + (80 - width) / 2 : (c.format & DT_RIGHT) ? 90 - width : 10;
        EXPECT_GE(ink.left, expectedLeft);
        EXPECT_LE(ink.left, expectedLeft + 2) << "H starts with its side bearing";
        EXPECT_LE(ink.right, expectedLeft + width);
        // The right edge may fall up to 3 pixels short of the advance, which allows for the last
        // H's side bearing.
        EXPECT_GE(ink.right, expectedLeft + width - 3);
        if (inkBelowCellTop < 0)
            inkBelowCellTop = ink.top - c.cellTop;
        EXPECT_EQ(ink.top - c.cellTop, inkBelowCellTop) << "the cell moves as a whole";
        EXPECT_LE(ink.bottom, c.cellTop + 11) << "capitals sit on the baseline (ascent 11)";
    }
}

TEST(TextDrawing, CalcRectMeasuresWithoutDrawing)
{
    Paper paper(100, 60);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
    // The rectangle is only 1 pixel wide and high, so its final size comes entirely from
    // measuring; DT_CALCRECT keeps left and top and moves right and bottom.
    RECT single{10, 5, 11, 6};
    EXPECT_EQ(DrawTextW(paper.Dc(), u"Hello", -1, &single, DT_SINGLELINE | DT_CALCRECT), 14);
    EXPECT_EQ(single.left, 10);
    EXPECT_EQ(single.top, 5);
    EXPECT_EQ(single.right, 10 + 29);
    EXPECT_EQ(single.bottom, 5 + 14);

    RECT lines{0, 0, 100, 0};
    // A \n and a \r\n each end one line, so three lines of 14 pixels are reported, and the width
    // is that of the widest line, "three".
    EXPECT_EQ(DrawTextW(paper.Dc(), u"one\ntwo\r\nthree", -1, &lines, DT_CALCRECT), 3 * 14);
    EXPECT_EQ(lines.bottom, 42);
    EXPECT_EQ(lines.right, TextWidth(paper.Dc(), u"three"));

    RECT wrapped{0, 0, 40, 0};
    int height = DrawTextW(paper.Dc(), u"buy some milk today", -1, &wrapped, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(height, 3 * 14);
    // Wrapped text is measured as a whole number of 14-pixel lines.
    EXPECT_EQ(height % 14, 0);
    EXPECT_LE(wrapped.right, 40);
    EXPECT_EQ(paper.CountOtherThan(kWhite, RECT{0, 0, 100, 60}), 0) << "DT_CALCRECT draws nothing";
}

TEST(TextDrawing, WordBreakDrawsEachLineInsideTheRectangle)
{
    Paper paper(60, 80);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
    RECT rect{2, 2, 52, 78};
    int height = DrawTextW(paper.Dc(), u"buy some milk today", -1, &rect, DT_WORDBREAK | DT_NOPREFIX);
    RECT ink = paper.InkBounds(kWhite);
    EXPECT_TRUE(Inside(ink, rect));
    // Ink past row 30 means the text reached a third line.
    EXPECT_GT(ink.bottom, 2 + 14 * 2) << "at least three lines";
    EXPECT_LE(ink.bottom, 2 + height);
}

// Resets rect to a 50-pixel-wide, zero-height box on every call so that no earlier result carries
// over. It returns the measured height and leaves the measured extent in rect.
int WrappedHeight(HDC hdc, const char16_t* text, UINT format, RECT& rect)
{
    rect = RECT{0, 0, 50, 0};
    return DrawTextW(hdc, text, -1, &rect, format | DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
}

// A word wider than the rectangle stays whole (and is clipped) unless DT_EDITCONTROL breaks
// it after the last character that fits; lines of short words are the same either way.
TEST(TextDrawing, EditControlBreaksAWordLongerThanTheLine)
{
    Paper paper(100, 60);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
    RECT rect;
    // Without DT_EDITCONTROL the long word stays on one 14-pixel line, and the measured width
    // grows past 50.
    EXPECT_EQ(WrappedHeight(paper.Dc(), u"Supercalifragilistic", 0, rect), 14);
    EXPECT_GT(rect.right, 50);
    int broken = WrappedHeight(paper.Dc(), u"Supercalifragilistic", DT_EDITCONTROL, rect);
    EXPECT_GE(broken, 3 * 14);
    EXPECT_LE(rect.right, 50);
    // With "a" and "b" around the word, at least two more lines are needed than for the word
    // alone.
    EXPECT_GT(WrappedHeight(paper.Dc(), u"a Supercalifragilistic b", DT_EDITCONTROL, rect), broken)
        << "the short word before stays on a line of its own";
    EXPECT_LE(rect.right, 50);
    int plain = WrappedHeight(paper.Dc(), u"short words only here", 0, rect);
    // Breaking long words must not change where ordinary word breaks fall.
    EXPECT_EQ(WrappedHeight(paper.Dc(), u"short words only here", DT_EDITCONTROL, rect), plain);
    RECT one{0, 0, 1, 0};
    // At 1 pixel wide, each of "a", "b" and the emoji takes a line of its own, giving 3 * 14. The
    // emoji's two UTF-16 units stay together.
    EXPECT_EQ(DrawTextW(paper.Dc(), u"ab\U0001F600", -1, &one, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT), 3 * 14)
        << "at least one character a line, a surrogate pair kept whole";
}

TEST(TextDrawing, EndEllipsisShortensTextThatDoesNotFit)
{
    Paper paper(150, 20);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
    // DT_MODIFYSTRING writes the shortened text back into this buffer, so it is a writable array
    // with room to spare rather than a literal.
    WCHAR text[64] = u"Call the plumber about the kitchen";
    RECT rect{0, 0, 80, 16};
    DrawTextW(paper.Dc(), text, -1, &rect, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    std::u16string shown = text;
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), u"...");
    EXPECT_EQ(shown.substr(0, 4), u"Call");
    EXPECT_LE(TextWidth(paper.Dc(), shown), 80) << "the shortened text fits";
    // The result must come within one W's width plus 4 pixels of the 80-pixel limit, so the
    // ellipsis does not cut more than needed.
    EXPECT_GT(TextWidth(paper.Dc(), shown), 80 - TextWidth(paper.Dc(), u"W") - 4) << "and uses the room";
    RECT ink = paper.InkBounds(kWhite);
    EXPECT_LE(ink.right, 80);

    RECT measured{0, 0, 80, 16};
    DrawTextW(paper.Dc(), u"Call the plumber about the kitchen", -1, &measured,
              DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(measured.right, 80);

    WCHAR fits[16] = u"Milk";
    RECT wide{0, 0, 150, 16};
    // Text that already fits is written back unchanged, with no ellipsis added.
    DrawTextW(paper.Dc(), fits, -1, &wide, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    EXPECT_EQ(std::u16string(fits), u"Milk") << "text that fits keeps its end";
}

TEST(TextDrawing, ClipsToTheRectangleUnlessNoClip)
{
    for (bool noClip : {false, true}) {
        Paper paper(100, 30);
        SelectedFont font(paper.Dc(), u"DejaVu Sans", -16);
        // A 16-pixel font in a 30-by-9 box overflows it both to the right and at the bottom.
        RECT rect{10, 5, 40, 14};  // narrower and lower than the text
        DrawTextW(paper.Dc(), u"Wednesday", -1, &rect, DT_SINGLELINE | DT_NOPREFIX | (noClip ? DT_NOCLIP : 0));
        // Ink outside the rectangle is found as the total ink minus the ink inside the rectangle.
        int outside = paper.CountOtherThan(kWhite, RECT{0, 0, 100, 30}) - paper.CountOtherThan(kWhite, rect);
        if (noClip)
            EXPECT_GT(outside, 0);
        else
            EXPECT_EQ(outside, 0);
        EXPECT_GT(paper.CountOtherThan(kWhite, rect), 0);
    }
}

TEST(TextDrawing, RespectsTheContextClip)
{
    Paper paper(100, 30);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -16);
    // After the exclusion and the intersection, only columns 0 to 20 and 30 to 60 remain drawable,
    // and the four checks below test exactly those bands.
    ExcludeClipRect(paper.Dc(), 20, 0, 30, 30);
    IntersectClipRect(paper.Dc(), 0, 0, 60, 30);
    RECT rect{0, 0, 100, 30};
    DrawTextW(paper.Dc(), u"WWWWWWWWWW", -1, &rect, DT_SINGLELINE);
    EXPECT_EQ(paper.CountOtherThan(kWhite, RECT{20, 0, 30, 30}), 0);
    EXPECT_EQ(paper.CountOtherThan(kWhite, RECT{60, 0, 100, 30}), 0);
    EXPECT_GT(paper.CountOtherThan(kWhite, RECT{0, 0, 20, 30}), 0);
    EXPECT_GT(paper.CountOtherThan(kWhite, RECT{30, 0, 60, 30}), 0);
}

TEST(TextDrawing, PrefixesUnderlineAndDoubleAmpersandsStay)
{
    Paper paper(100, 20);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
    RECT measured{0, 0, 100, 20};
    // The prefix & is dropped when measuring, so "&File" measures as "File".
    DrawTextW(paper.Dc(), u"&File", -1, &measured, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(measured.right, TextWidth(paper.Dc(), u"File"));
    measured = RECT{0, 0, 100, 20};
    DrawTextW(paper.Dc(), u"&File", -1, &measured, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(measured.right, TextWidth(paper.Dc(), u"&File"));
    measured = RECT{0, 0, 100, 20};
    // A doubled && stands for one literal ampersand.
    DrawTextW(paper.Dc(), u"A&&B", -1, &measured, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(measured.right, TextWidth(paper.Dc(), u"A&B"));

    // The underline runs under F only, one pixel below the baseline (ascent 11).
    RECT rect{0, 0, 100, 20};
    DrawTextW(paper.Dc(), u"&File", -1, &rect, DT_SINGLELINE);
    int underlineRow = 12;
    int fWidth = TextWidth(paper.Dc(), u"F");
    EXPECT_EQ(paper.At(1, underlineRow), kBlack);
    // Every pixel across F's advance in that row is ink, so the count equals fWidth.
    EXPECT_EQ(paper.CountOtherThan(kWhite, RECT{0, underlineRow, fWidth, underlineRow + 1}), fWidth);
    // The check starts at fWidth + 1, leaving column fWidth free.
    EXPECT_EQ(paper.CountOtherThan(kWhite, RECT{fWidth + 1, underlineRow, 100, underlineRow + 1}), 0);
}

TEST(TextDrawing, OpaqueModeFillsTheTextCellWithTheBackgroundColour)
{
    Paper paper(60, 20);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
    SetBkMode(paper.Dc(), OPAQUE);
    SetBkColor(paper.Dc(), RGB(255, 0, 0));
    SetTextColor(paper.Dc(), RGB(0, 0, 255));
    RECT rect{0, 0, 60, 20};
    DrawTextW(paper.Dc(), u"ii", -1, &rect, DT_SINGLELINE);
    int width = TextWidth(paper.Dc(), u"ii");
    // The opaque fill covers the text cell from 0,0 to width,14. The checks probe its opposite
    // corners and the first column and row just outside it.
    EXPECT_EQ(paper.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(paper.At(width - 1, 13), RGB(255, 0, 0));
    EXPECT_EQ(paper.At(width, 0), kWhite) << "only the text's own cell";
    EXPECT_EQ(paper.At(0, 14), kWhite);
    // Pixels in the cell other than red show that the blue glyphs were drawn over the fill.
    EXPECT_GT(paper.CountOtherThan(RGB(255, 0, 0), RECT{0, 0, width, 14}), 0) << "the text is on it";
}

// The rendering is pinned: these pixels come from FreeType's light hinting of DejaVu Sans at
// an em of 12, with coverage blended into white. Intermediate values show the antialiasing.
TEST(TextDrawing, RenderedPixelsArePinnedAndAntialiased)
{
    Paper paper(64, 16);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
    SetBkMode(paper.Dc(), TRANSPARENT);
    RECT rect{0, 0, 64, 16};
    DrawTextW(paper.Dc(), u"Varnock", -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
    // A running hash folds in each pixel's red channel (xor, then multiply), in row order. Any
    // pixel that changes alters the pinned value below.
    DWORD checksum = 2166136261u;
    int grays = 0;
    int blacks = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            COLORREF pixel = paper.At(x, y);
            // Black text blended over white gives pure grays, so red, green and blue must be
            // equal.
            EXPECT_EQ(GetRValue(pixel), GetGValue(pixel));
            EXPECT_EQ(GetRValue(pixel), GetBValue(pixel));
            grays += pixel != kWhite && pixel != kBlack ? 1 : 0;
            blacks += pixel == kBlack ? 1 : 0;
            checksum = (checksum ^ GetRValue(pixel)) * 16777619u;
        }
    }
    EXPECT_GT(grays, 20);
    EXPECT_GT(blacks, 0);
    EXPECT_EQ(checksum, 3499778335u);
    EXPECT_EQ(paper.At(0, 2), RGB(0x46, 0x46, 0x46)) << "the V's left stroke";
    EXPECT_EQ(paper.At(43, 1), RGB(0x17, 0x17, 0x17)) << "the k's stem";
    EXPECT_EQ(paper.At(44, 1), RGB(0xd3, 0xd3, 0xd3)) << "its antialiased right edge";
    EXPECT_EQ(paper.At(43, 11), kWhite) << "below the baseline";

    // Over a coloured background the coverage blends the text colour into what is there.
    Paper coloured(64, 16, RGB(0, 0, 255));
    SelectedFont again(coloured.Dc(), u"DejaVu Sans", -12);
    SetBkMode(coloured.Dc(), TRANSPARENT);
    SetTextColor(coloured.Dc(), RGB(255, 0, 0));
    DrawTextW(coloured.Dc(), u"Varnock", -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
    // Coverage 255 - 0xd3 = 44 of red over blue: (255 * 44 + 127) / 255 = 44 and 211.
    EXPECT_EQ(coloured.At(44, 1), RGB(44, 0, 211));
}

// With ETO_OPAQUE the rectangle is filled with the background colour. With ETO_CLIPPED, five
// 16-pixel Ws that are wider than the 20-pixel box are cut at its right edge.
TEST(TextDrawing, ExtTextOutFillsAndClipsToItsRectangle)
{
    Paper paper(60, 20);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -16);
    SetBkColor(paper.Dc(), RGB(0, 255, 0));
    RECT rect{5, 2, 25, 18};
    EXPECT_TRUE(ExtTextOutW(paper.Dc(), 5, 2, ETO_OPAQUE | ETO_CLIPPED, &rect, u"WWWWW", 5, nullptr));
    EXPECT_EQ(paper.At(24, 17), RGB(0, 255, 0)) << "the whole rectangle is filled";
    EXPECT_EQ(paper.CountOtherThan(kWhite, RECT{25, 0, 60, 20}), 0) << "nothing past the rectangle";
    EXPECT_GT(paper.CountOtherThan(RGB(0, 255, 0), rect), 0);
}

TEST(TextDrawing, TextOutAlignsToItsReferencePoint)
{
    struct AlignCase {
        UINT align;
        int cellLeft, cellTop;  // for the point 50,20, text width w and the 14-pixel cell
    };
    // A small scratch context measures "HH" first, because the case table below needs the width
    // before any test paper exists.
    Paper probe(4, 4);
    SelectedFont probeFont(probe.Dc(), u"DejaVu Sans", -12);
    int width = TextWidth(probe.Dc(), u"HH");
    // With TA_CENTER | TA_BOTTOM the point is the cell's bottom centre, so the cell starts at 50 -
    // width / 2 and 20 - 14 = 6. With TA_BASELINE the baseline is at 20, so the cell top is 20 -
    // 11 = 9.
    const AlignCase cases[] = {
        {TA_LEFT | TA_TOP, 50, 20},
        {TA_RIGHT | TA_TOP, 50 - width, 20},
        {TA_CENTER | TA_BOTTOM, 50 - width / 2, 20 - 14},
        {TA_LEFT | TA_BASELINE, 50, 20 - 11},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.align);
        Paper paper(100, 40);
        SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
        SetBkMode(paper.Dc(), OPAQUE);
        SetBkColor(paper.Dc(), RGB(0, 0, 255));
        SetTextAlign(paper.Dc(), c.align);
        EXPECT_TRUE(TextOutW(paper.Dc(), 50, 20, u"HH", 2));
        RECT ink = paper.InkBounds(kWhite);  // the opaque cell
        EXPECT_EQ(ink.left, c.cellLeft);
        EXPECT_EQ(ink.top, c.cellTop);
        EXPECT_EQ(ink.right, c.cellLeft + width);
        EXPECT_EQ(ink.bottom, c.cellTop + 14);
    }
}

TEST(TextDrawing, CharactersMissingFromTheFaceComeFromAFallbackFont)
{
    Paper paper(40, 20);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
    SIZE size{};
    // The kana are measured through the DejaVu Sans selection, so their width and ink must come
    // from another font.
    GetTextExtentPoint32W(paper.Dc(), u"\u3042\u3044", 2, &size);
    EXPECT_GE(size.cx, 20) << "two full-width kana";
    RECT rect{0, 0, 40, 20};
    DrawTextW(paper.Dc(), u"\u3042", -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(paper.CountOtherThan(kWhite, rect), 15);
}

TEST(TextDrawing, UnderlinedFontsDrawTheirLine)
{
    Paper paper(40, 20);
    LOGFONTW logFont = MakeLogFont(u"DejaVu Sans", -12);
    logFont.lfUnderline = 1;
    SelectedFont font(paper.Dc(), logFont);
    SetBkMode(paper.Dc(), TRANSPARENT);
    // Spaces have no glyph ink, so any ink drawn comes from the underline.
    TextOutW(paper.Dc(), 0, 0, u"   ", 3);
    int width = TextWidth(paper.Dc(), u"   ");
    // The underline fills row 12 across the whole advance, and rows 0 to 11 stay empty.
    EXPECT_EQ(paper.CountOtherThan(kWhite, RECT{0, 12, width, 13}), width) << "spaces underlined too";
    EXPECT_EQ(paper.CountOtherThan(kWhite, RECT{0, 0, 40, 12}), 0);
}

TEST(TextDrawing, ExtremeRectanglesAndCountsAreSafe)
{
    Paper paper(20, 20);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
    // The results are not checked. Each format must simply return with the rectangle at the
    // integer limits or turned inside out.
    for (UINT format : {DT_SINGLELINE | DT_CENTER | DT_VCENTER, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM | DT_END_ELLIPSIS,
                        DT_WORDBREAK, DT_CALCRECT | DT_WORDBREAK}) {
        RECT huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
        DrawTextW(paper.Dc(), u"some text here", -1, &huge, format);
        RECT inverted{20, 20, 0, 0};
        DrawTextW(paper.Dc(), u"some text here", -1, &inverted, format);
    }
    RECT rect{0, 0, 20, 20};
    // A null string or a null rectangle makes DrawTextW return 0.
    EXPECT_EQ(DrawTextW(paper.Dc(), nullptr, 5, &rect, DT_SINGLELINE), 0);
    EXPECT_EQ(DrawTextW(paper.Dc(), u"x", 1, nullptr, DT_SINGLELINE), 0);
    SIZE size{};
    // Unlike DrawTextW, a count of -1 makes GetTextExtentPoint32W fail rather than read up to a
    // terminating null.
    EXPECT_FALSE(GetTextExtentPoint32W(paper.Dc(), u"x", -1, &size));
    // Coordinates at the integer limits still report success.
    EXPECT_TRUE(TextOutW(paper.Dc(), INT32_MAX, INT32_MIN, u"x", 1));
}

TEST(TextDrawing, UpdateCurrentPositionMovesAlongTheText)
{
    Paper paper(60, 20);
    SelectedFont font(paper.Dc(), u"DejaVu Sans", -12);
    // With TA_UPDATECP, TextOutW ignores its 0,0 and draws at the current position, 3,0, then
    // moves that position on by the text's advance.
    SetTextAlign(paper.Dc(), TA_UPDATECP);
    MoveToEx(paper.Dc(), 3, 0, nullptr);
    TextOutW(paper.Dc(), 0, 0, u"ab", 2);
    POINT position{};
    // MoveToEx hands back the position before the move, which is the one TextOutW left.
    MoveToEx(paper.Dc(), 0, 0, &position);
    EXPECT_EQ(position.x, 3 + TextWidth(paper.Dc(), u"ab"));
}

namespace {

// One text event as the sink received it, with the text converted to UTF-8.
struct Reported {
    std::string text;
    RECT cell;
    RECT clip;
    bool clipped;
    bool line;
};

// A surface context at 10,20 on a 200x100 surface that keeps what its sink is told.
class ReportingSurface {
public:
    ReportingSurface() : surface_(200, 100, 0xFFFFFF)
    {
        dc_ = platform::CreateSurfaceDC(&surface_, POINT{10, 20}, RECT{0, 0, 200, 100});
        // The sink captures this, so a ReportingSurface must stay where it was built for as long
        // as its DC lives.
        platform::SetSurfaceDCTextSink(dc_, [this](const platform::DrawnTextEvent& event) {
            reported.push_back(Reported{platform::Utf16ToUtf8(std::u16string(event.text)), event.cell, event.clip,
                                        event.clipped, event.line});
        });
    }
    // The destructor body runs before the members are destroyed, so the DC is released while
    // surface_ still exists.
    ~ReportingSurface() { platform::ReleaseSurfaceDC(dc_); }
    HDC Dc() const { return dc_; }

    std::vector<Reported> reported;

private:
    platform::Surface surface_;
    HDC dc_;
};

// Joins the reported texts with "|" between them; {"one","two"} gives "one|two", and no reports
// give "".
std::string Text(const std::vector<Reported>& reported)
{
    std::string all;
    for (const Reported& each : reported)
        all += (all.empty() ? "" : "|") + each.text;
    return all;
}

}  // namespace

struct ReportCase {
    const char16_t* text;
    RECT rect;
    UINT format;
    const char* reported;  // the texts reported, "|" between them
};

// The window library learns from the context what text reached the surface: each line as
// it was drawn, after prefixes, breaking and ellipsis; nothing for a measurement or for
// text that lies wholly outside the clip.
TEST(TextDrawing, ASurfaceContextReportsTheTextItDraws)
{
    // A box starting at x = 300 lies past the 200-pixel surface, so its text is clipped away and
    // nothing is reported. The measuring and empty-text cases report nothing either.
    const ReportCase cases[] = {
        {u"&File", {0, 0, 100, 20}, DT_SINGLELINE, "File"},
        {u"one\ntwo", {0, 0, 100, 40}, 0, "one|two"},
        {u"buy some milk", {0, 0, 40, 60}, DT_WORDBREAK, "buy|some|milk"},
        {u"a rather long subject", {0, 0, 60, 20}, DT_SINGLELINE | DT_END_ELLIPSIS, "a rather..."},
        {u"measured", {0, 0, 100, 20}, DT_SINGLELINE | DT_CALCRECT, ""},
        {u"outside", {300, 0, 400, 20}, DT_SINGLELINE, ""},
        {u"", {0, 0, 100, 20}, DT_SINGLELINE, ""},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
        ReportingSurface surface;
        SelectedFont font(surface.Dc(), u"DejaVu Sans", -12);
        RECT rect = c.rect;
        DrawTextW(surface.Dc(), c.text, -1, &rect, c.format);
        EXPECT_EQ(Text(surface.reported), c.reported);
    }
}

TEST(TextDrawing, ReportedCellsAreInSurfaceCoordinatesWithTheCallsClippingRectangle)
{
    ReportingSurface surface;
    SelectedFont font(surface.Dc(), u"DejaVu Sans", -12);
    int width = TextWidth(surface.Dc(), u"Hello");
    RECT rect{5, 3, 105, 30};
    DrawTextW(surface.Dc(), u"Hello", -1, &rect, DT_SINGLELINE | DT_RIGHT);
    ASSERT_EQ(surface.reported.size(), 1u);
    const Reported& line = surface.reported[0];
    EXPECT_TRUE(line.line);
    EXPECT_TRUE(line.clipped);
    // Cells are reported in surface coordinates, so the context's 10,20 origin is added;
    // right-aligned "Hello" ends at 10 + 105.
    EXPECT_EQ(line.cell.left, 10 + 105 - width);
    EXPECT_EQ(line.cell.top, 20 + 3);
    EXPECT_EQ(line.cell.right, 10 + 105);
    EXPECT_EQ(line.cell.bottom, 20 + 3 + 14);

    RECT clip{0, 0, 12, 30};
    // ExtTextOutW at 2,4 with a 12-pixel-wide clip reports a run (line false) starting at 2 + 10 =
    // 12, with its clip moved to columns 10 to 22.
    ExtTextOutW(surface.Dc(), 2, 4, ETO_CLIPPED, &clip, u"Hello", 5, nullptr);
    ASSERT_EQ(surface.reported.size(), 2u);
    const Reported& run = surface.reported[1];
    EXPECT_FALSE(run.line);
    EXPECT_EQ(run.text, "Hello");
    EXPECT_EQ(run.cell.left, 12);
    EXPECT_EQ(run.cell.right, 12 + width);
    EXPECT_TRUE(run.clipped);
    EXPECT_EQ(run.clip.left, 10);
    EXPECT_EQ(run.clip.right, 10 + 12);

    ExtTextOutW(surface.Dc(), 2, 4, 0, &clip, u"Hello", 5, nullptr);
    ASSERT_EQ(surface.reported.size(), 3u);
    EXPECT_FALSE(surface.reported[2].clipped) << "a rectangle without ETO_CLIPPED does not clip";
}

TEST(TextDrawing, OnlySurfaceContextsTakeATextSink)
{
    Paper paper(20, 20);
    // A Paper context and a null handle both refuse the sink.
    EXPECT_FALSE(platform::SetSurfaceDCTextSink(paper.Dc(), [](const platform::DrawnTextEvent&) {}));
    EXPECT_FALSE(platform::SetSurfaceDCTextSink(HDC(), [](const platform::DrawnTextEvent&) {}));
}

// Precomposed letters are drawn with their own glyphs: "Ō" is one letter as wide as "O",
// with its macron above it, never an "O" followed by a blank; in every face the program
// names, with DrawTextW and ExtTextOutW alike.
TEST(TextDrawing, PrecomposedLettersKeepTheirMarks)
{
    for (const char16_t* face : {u"DejaVu Sans", u"Tahoma", u"MS Sans Serif"}) {
        SCOPED_TRACE(platform::Utf16ToUtf8(face));
        struct Letter {
            const char16_t* marked;
            const char16_t* plain;
        };
        for (Letter letter : {Letter{u"\u014C", u"O"}, Letter{u"\u0101", u"a"}, Letter{u"\u016B", u"u"},
                              Letter{u"\u00E9", u"e"}}) {
            Paper marked(40, 30);
            Paper plain(40, 30);
            SelectedFont markedFont(marked.Dc(), face, -13);
            SelectedFont plainFont(plain.Dc(), face, -13);
            // Each marked letter must advance exactly as far as its plain base letter in the same
            // face and size.
            EXPECT_EQ(TextWidth(marked.Dc(), letter.marked), TextWidth(plain.Dc(), letter.plain));
            RECT rect{2, 2, 38, 28};
            DrawTextW(marked.Dc(), letter.marked, -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
            DrawTextW(plain.Dc(), letter.plain, -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
            RECT markedInk = marked.InkBounds(kWhite);
            RECT plainInk = plain.InkBounds(kWhite);
            EXPECT_LT(markedInk.top, plainInk.top) << "the mark above the letter";
            // One pixel of slack is allowed for the mark's overhang.
            EXPECT_LE(markedInk.right, plainInk.right + 1) << "nothing drawn after the letter";
            Paper extText(40, 30);
            SelectedFont extFont(extText.Dc(), face, -13);
            // Drawn at 2,2, the same origin as the DrawTextW rectangle, so the ink tops must
            // match.
            ExtTextOutW(extText.Dc(), 2, 2, 0, nullptr, letter.marked, 1, nullptr);
            EXPECT_EQ(extText.InkBounds(kWhite).top, markedInk.top);
        }
    }
}
