// Block transfers: the raster operations as a truth table, monochrome and colour conversions,
// stretching, transparency, masks and overlapping copies.
#include "gdi/tests/GdiTestSupport.h"

#include <gtest/gtest.h>

using namespace gditest;

namespace {

// With pattern 0xF0, source 0xCC and destination 0xAA in every channel, a ternary raster
// operation's result is its own index: the classic way to read its truth table.
constexpr COLORREF kPattern = RGB(0xF0, 0xF0, 0xF0);
constexpr COLORREF kSource = RGB(0xCC, 0xCC, 0xCC);
constexpr COLORREF kDestination = RGB(0xAA, 0xAA, 0xAA);

// Each case names an operation and the grey level it must produce from the three inputs.
struct RopCase {
    const char* name;
    DWORD rop;
    BYTE result;
};

// Each result is a bitwise mix of the inputs. For example, SRCAND is 0xCC & 0xAA = 0x88 and
// PATINVERT is 0xF0 ^ 0xAA = 0x5A.
const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, 0xCC},       {"SRCAND", SRCAND, 0x88},         {"SRCPAINT", SRCPAINT, 0xEE},
    {"SRCINVERT", SRCINVERT, 0x66},   {"SRCERASE", SRCERASE, 0x44},     {"NOTSRCCOPY", NOTSRCCOPY, 0x33},
    {"NOTSRCERASE", NOTSRCERASE, 0x11}, {"MERGECOPY", MERGECOPY, 0xC0}, {"MERGEPAINT", MERGEPAINT, 0xBB},
    {"PATCOPY", PATCOPY, 0xF0},       {"PATPAINT", PATPAINT, 0xFB},     {"PATINVERT", PATINVERT, 0x5A},
    {"DSTINVERT", DSTINVERT, 0x55},   {"BLACKNESS", BLACKNESS, 0x00},   {"WHITENESS", WHITENESS, 0xFF},
};

// The source's inputs that decide the result; source-free operations also go through PatBlt.
bool UsesSource(DWORD rop)
{
    // The operation's index byte is bits 16 to 23 of the code.
    BYTE table = static_cast<BYTE>(rop >> 16);
    // Bit i of the index is the result when P, S and D are bits 2, 1 and 0 of i. Shifting by two
    // lines up each S = 1 entry with its S = 0 twin, and 0x33 keeps the S = 0 positions, so any
    // difference means the source matters. PATCOPY 0xF0 gives 0x3C ^ 0xF0 = 0xCC, and & 0x33 = 0,
    // so no source is needed; SRCCOPY 0xCC gives 0x33.
    return (((table >> 2) ^ table) & 0x33) != 0;
}

}  // namespace

TEST(Blit, RasterOperationsFollowTheirTruthTables)
{
    Paper source(4, 4, kSource);
    for (const RopCase& c : kRops) {
        SCOPED_TRACE(c.name);
        Paper target(4, 4, kDestination);
        HBRUSH brush = CreateSolidBrush(kPattern);
        // The selected solid brush supplies the pattern input.
        HGDIOBJ previous = SelectObject(target.Dc(), brush);
        // The 2 x 2 block lands at 1,1 in a 4 x 4 target, so the corners checked below show that
        // nothing was written outside it.
        EXPECT_TRUE(BitBlt(target.Dc(), 1, 1, 2, 2, source.Dc(), 0, 0, c.rop));
        EXPECT_EQ(target.At(1, 1), RGB(c.result, c.result, c.result));
        EXPECT_EQ(target.At(2, 2), RGB(c.result, c.result, c.result));
        EXPECT_EQ(target.At(0, 0), kDestination) << "outside the block";
        EXPECT_EQ(target.At(3, 3), kDestination);
        // Source-free operations must give the same result through PatBlt, which has no source.
        if (!UsesSource(c.rop)) {
            Paper patterned(2, 2, kDestination);
            SelectObject(patterned.Dc(), brush);
            EXPECT_TRUE(PatBlt(patterned.Dc(), 0, 0, 2, 2, c.rop));
            EXPECT_EQ(patterned.At(1, 1), RGB(c.result, c.result, c.result));
            // The brush is deselected here so that it isn't selected into any context when it is
            // deleted below.
            SelectObject(patterned.Dc(), GetStockObject(WHITE_BRUSH));
        }
        SelectObject(target.Dc(), previous);
        DeleteObject(brush);
    }
}

TEST(Blit, MonochromeSourceTakesTheTargetsTextAndBackgroundColours)
{
    const BYTE bits[] = {0x80, 0x00};  // one row: white, then black
    // One bit per pixel with rows padded to 16 bits; a set bit is white.
    HBITMAP mono = CreateBitmap(2, 1, 1, 1, bits);
    ASSERT_TRUE(mono);
    HDC monoDc = CreateCompatibleDC(HDC());
    HGDIOBJ previous = SelectObject(monoDc, mono);
    Paper target(2, 1);
    SetTextColor(target.Dc(), RGB(255, 0, 0));
    SetBkColor(target.Dc(), RGB(0, 255, 0));
    // Copying monochrome to colour maps each bit through the target's colours.
    BitBlt(target.Dc(), 0, 0, 2, 1, monoDc, 0, 0, SRCCOPY);
    EXPECT_EQ(target.At(0, 0), RGB(0, 255, 0)) << "white becomes the background colour";
    EXPECT_EQ(target.At(1, 0), RGB(255, 0, 0)) << "black becomes the text colour";
    SelectObject(monoDc, previous);
    DeleteDC(monoDc);
    DeleteObject(mono);
}

TEST(Blit, ColourToMonochromeMakesTheSourceBackgroundWhite)
{
    Paper source(2, 1, RGB(0, 0, 255));
    SetPixel(source.Dc(), 1, 0, RGB(10, 200, 10));
    // The source's background colour decides which source pixels become white.
    SetBkColor(source.Dc(), RGB(0, 0, 255));
    HDC monoDc = CreateCompatibleDC(source.Dc());
    HBITMAP mono = CreateCompatibleBitmap(monoDc, 2, 1);
    BITMAP info{};
    GetObjectW(mono, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1) << "compatible with a fresh memory context means monochrome";
    HGDIOBJ previous = SelectObject(monoDc, mono);
    // Pixels equal to the source background turn white and all others turn black: pixel 0 is that
    // blue, pixel 1 is not.
    BitBlt(monoDc, 0, 0, 2, 1, source.Dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(monoDc, 1, 0), RGB(0, 0, 0));
    // Colours drawn into a monochrome bitmap become black or white.
    SetPixel(monoDc, 0, 0, RGB(30, 30, 30));
    EXPECT_EQ(GetPixel(monoDc, 0, 0), RGB(0, 0, 0));
    SelectObject(monoDc, previous);
    DeleteDC(monoDc);
    DeleteObject(mono);
}

TEST(Blit, StretchUsesNearestPixelsAndMirrors)
{
    Paper source(2, 2);
    SetPixel(source.Dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(source.Dc(), 1, 0, RGB(0, 255, 0));
    SetPixel(source.Dc(), 0, 1, RGB(0, 0, 255));
    SetPixel(source.Dc(), 1, 1, RGB(0, 0, 0));
    Paper target(4, 4);
    // Each source pixel covers a 2 x 2 block of the 4 x 4 target.
    StretchBlt(target.Dc(), 0, 0, 4, 4, source.Dc(), 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(target.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(target.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(target.At(2, 1), RGB(0, 255, 0));
    EXPECT_EQ(target.At(1, 2), RGB(0, 0, 255));
    EXPECT_EQ(target.At(3, 3), RGB(0, 0, 0));
    Paper mirrored(2, 2);
    // A negative source width reads right to left starting at x 1, so the row comes out swapped.
    StretchBlt(mirrored.Dc(), 0, 0, 2, 2, source.Dc(), 1, 0, -2, 2, SRCCOPY);
    EXPECT_EQ(mirrored.At(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(mirrored.At(1, 0), RGB(255, 0, 0));
    Paper shrunk(1, 1);
    StretchBlt(shrunk.Dc(), 0, 0, 1, 1, source.Dc(), 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(shrunk.At(0, 0), RGB(0, 0, 0)) << "the centre sample of the 2 x 2 block";
}

TEST(Blit, TransparentImageSkipsTheKeyColour)
{
    // The pixels are stored row by row, so pixels[2] is at 0,1. The first and third pixels are the
    // key colour.
    const DWORD pixels[] = {0xFF00FF, 0x0000FF, 0xFF00FF, 0x00FF00};  // 0x00RRGGBB
    HBITMAP image = platform::CreateBitmapFromPixels(2, 2, pixels);
    ASSERT_TRUE(image);
    Paper target(2, 2, RGB(9, 9, 9));
    // TransparentImage takes the bitmap handle itself, while TransparentBlt below takes a context
    // with the bitmap selected.
    EXPECT_TRUE(TransparentImage(target.Dc(), 0, 0, 2, 2, image, 0, 0, 2, 2, RGB(255, 0, 255)));
    EXPECT_EQ(target.At(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(target.At(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(target.At(0, 1), RGB(9, 9, 9));
    EXPECT_EQ(target.At(1, 1), RGB(0, 255, 0));
    HDC imageDc = CreateCompatibleDC(HDC());
    HGDIOBJ previous = SelectObject(imageDc, image);
    Paper again(2, 2, RGB(9, 9, 9));
    EXPECT_TRUE(TransparentBlt(again.Dc(), 0, 0, 2, 2, imageDc, 0, 0, 2, 2, RGB(255, 0, 255)));
    EXPECT_EQ(again.At(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(again.At(1, 1), RGB(0, 255, 0));
    SelectObject(imageDc, previous);
    DeleteDC(imageDc);
    DeleteObject(image);
}

TEST(Blit, MaskChoosesBetweenForegroundAndBackgroundOperations)
{
    const BYTE bits[] = {0x80, 0x00};  // white, black
    HBITMAP mask = CreateBitmap(2, 1, 1, 1, bits);
    Paper source(2, 1, RGB(1, 2, 3));
    Paper target(2, 1, RGB(200, 200, 200));
    // Foreground SRCCOPY, background leaves the destination (0xAA is D).
    DWORD rop = (0xAA000000u) | SRCCOPY;
    // The mask's set first bit picks the foreground SRCCOPY. Its clear second bit picks the
    // background operation, which keeps the destination.
    EXPECT_TRUE(MaskBlt(target.Dc(), 0, 0, 2, 1, source.Dc(), 0, 0, mask, 0, 0, rop));
    EXPECT_EQ(target.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(target.At(1, 0), RGB(200, 200, 200));
    DeleteObject(mask);
}

TEST(Blit, OverlappingCopyWithinOneSurfaceReadsTheOldPixels)
{
    Paper paper(4, 1);
    for (int x = 0; x < 4; ++x)
        SetPixel(paper.Dc(), x, 0, RGB(x * 10, 0, 0));
    // This shifts the row right by one within the same surface. The expected 0, 0, 10, 20 shows
    // each pixel was read before it was overwritten; a plain left-to-right copy would smear 0
    // across the whole row.
    BitBlt(paper.Dc(), 1, 0, 3, 1, paper.Dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(paper.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(paper.At(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(paper.At(2, 0), RGB(10, 0, 0));
    EXPECT_EQ(paper.At(3, 0), RGB(20, 0, 0));
}

TEST(Blit, SourceOutsideItsSurfaceAndHugeSizesAreSafe)
{
    Paper source(2, 2, RGB(1, 1, 1));
    Paper target(4, 4);
    // A source origin of -1,-1 places the 2 x 2 source at target 1..2. Target pixels with no
    // source pixel behind them keep their white.
    EXPECT_TRUE(BitBlt(target.Dc(), 0, 0, 4, 4, source.Dc(), -1, -1, SRCCOPY));
    EXPECT_EQ(target.At(0, 0), RGB(255, 255, 255)) << "no source pixel there";
    EXPECT_EQ(target.At(1, 1), RGB(1, 1, 1));
    EXPECT_EQ(target.At(3, 3), RGB(255, 255, 255));
    // Huge and extreme extents must still succeed. INT32_MIN / 2 plus INT32_MAX still reaches past
    // the paper, so 3,3 turns black.
    EXPECT_TRUE(BitBlt(target.Dc(), -100000, -100000, 200000, 200000, source.Dc(), 0, 0, SRCCOPY));
    EXPECT_TRUE(StretchBlt(target.Dc(), 0, 0, 4, 4, source.Dc(), 0, 0, 2000000000, 2000000000, SRCCOPY));
    EXPECT_TRUE(PatBlt(target.Dc(), INT32_MIN / 2, INT32_MIN / 2, INT32_MAX, INT32_MAX, BLACKNESS));
    EXPECT_EQ(target.At(3, 3), RGB(0, 0, 0));
}

TEST(Blit, MonochromePatternBrushUsesTextAndBackgroundColours)
{
    const BYTE bits[] = {0x80, 0x00, 0x40, 0x00};  // 2 x 2 checker, rows padded to 16 bits
    HBITMAP pattern = CreateBitmap(2, 2, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(pattern);
    ASSERT_TRUE(brush);
    Paper paper(4, 2);
    SetTextColor(paper.Dc(), RGB(255, 0, 0));
    SetBkColor(paper.Dc(), RGB(0, 0, 255));
    RECT all{0, 0, 4, 2};
    // Set bits draw in the background colour and clear bits in the text colour. The 2 x 2 pattern
    // repeats, so 3,1 matches 1,1.
    FillRect(paper.Dc(), &all, brush);
    EXPECT_EQ(paper.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(paper.At(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(paper.At(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(paper.At(3, 1), RGB(0, 0, 255));
    DeleteObject(brush);
    DeleteObject(pattern);
}
