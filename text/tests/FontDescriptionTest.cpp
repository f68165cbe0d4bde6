/*
 * Checks the font record's default and height rule, font creation by points and by pixels, bitmap
 * drawing cut to a rectangle, and the font family list against the installed fonts. The drawing
 * tests use memory device contexts from CreateCompatibleDC, and each test deletes what it creates.
 */
#include "text/FontFamilyList.h"
#include "text/FontDescription.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

TEST(FontSpec, DefaultRecordByteForByte)
{
    FontSpec font;
    // Filling the record with 0xAB first makes any byte that SetDefault leaves alone show up as
    // 0xAB instead of passing as a lucky zero.
    std::memset(static_cast<void*>(&font), 0xAB, sizeof font);
    font.SetDefault();
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&font);
    const char tahoma[] = "Tahoma";
    for (int i = 0; i < 160; ++i) {
        int expected = 0;
        // Only bytes 28 to 39 may be non-zero: each even one holds a letter of Tahoma and each odd
        // one a zero, so the face name is stored in 16-bit characters.
        if (i >= 28 && i < 40 && (i - 28) % 2 == 0)
            expected = tahoma[(i - 28) / 2];
        EXPECT_EQ(bytes[i], expected) << "byte " << i;
    }
    EXPECT_EQ(font.colour, 0xABABABABu) << "the default leaves the colour to the owner";
}

// Heights come from the registry as they were stored, any number among them.
TEST(FontSpec, PixelHeightIsTheHeightsAbsoluteValue)
{
    const struct {
        LONG height;
        int pixels;
    } cases[] = {{-13, 13}, {12, 12}, {0, 0}, {INT_MAX, INT_MAX}, {-INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
    for (const auto& c : cases) {
        FontSpec font{};
        font.logFont.lfHeight = c.height;
        EXPECT_EQ(font.PixelHeight(), c.pixels) << c.height;
    }
}

TEST(FontHelpers, PointsFromPixelsRoundsHalfUp)
{
    HDC dc = CreateCompatibleDC(nullptr);
    struct Case {
        int pixels;
        int points;
    } cases[] = {{0, 0}, {11, 8}, {12, 9}, {13, 10}, {14, 11}, {-0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PointsFromPixels(dc, c.pixels), c.points) << c.pixels;
    DeleteDC(dc);
}

TEST(FontHelpers, CreateByPointsAndPixels)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontByPoints(dc, u"Tahoma", 90, kFontBold);
    ASSERT_TRUE(font);
    LOGFONTW logFont{};
    GetObjectW(font, sizeof logFont, &logFont);
    EXPECT_EQ(logFont.lfHeight, -12);
    EXPECT_EQ(logFont.lfWeight, 700);
    EXPECT_EQ(std::u16string(logFont.lfFaceName), u"Tahoma");
    DeleteObject(font);

    // Pixel sizes come back as negative heights, which mean character height; without kFontBold
    // the weight stays 0, and only the italic and strike-out flags that were asked for are set.
    font = CreateFontByPixels(u"DejaVu Sans", 15, kFontItalic | kFontStrikeOut);
    GetObjectW(font, sizeof logFont, &logFont);
    EXPECT_EQ(logFont.lfHeight, -15);
    EXPECT_EQ(logFont.lfWeight, 0);
    EXPECT_EQ(logFont.lfItalic, 1);
    EXPECT_EQ(logFont.lfUnderline, 0);
    EXPECT_EQ(logFont.lfStrikeOut, 1);
    DeleteObject(font);
    DeleteDC(dc);
}

TEST(FontHelpers, DrawBitmapCutsToTheSmallerSize)
{
    HDC screen = CreateCompatibleDC(nullptr);
    static DWORD white[40 * 40];
    for (DWORD& pixel : white)
        pixel = 0xFFFFFF;
    HBITMAP target = platform::CreateBitmapFromPixels(40, 40, white);
    HGDIOBJ previousTarget = SelectObject(screen, target);

    DWORD black[16 * 16];
    for (DWORD& pixel : black)
        pixel = 0;
    HBITMAP square = platform::CreateBitmapFromPixels(16, 16, black);
    // The rectangle is narrower than the 16 x 16 bitmap but taller, so the copy is cut to 10
    // columns by the rectangle and to 16 rows by the bitmap, covering x 5 to 14 and y 5 to 20.
    RECT rect{5, 5, 15, 25};  // 10 wide, 20 high
    DrawBitmap(screen, square, rect, SRCCOPY);
    EXPECT_EQ(GetPixel(screen, 5, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(screen, 14, 20), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(screen, 15, 10), RGB(255, 255, 255)) << "only the left 10 columns";
    EXPECT_EQ(GetPixel(screen, 10, 21), RGB(255, 255, 255)) << "only the 16 rows";
    SelectObject(screen, previousTarget);
    DeleteObject(square);
    DeleteObject(target);
    DeleteDC(screen);
}

TEST(FontFamilyList, ListsTheDefaultFaceWithItsFonts)
{
    FontFamilyList list(nullptr);
    ASSERT_GT(list.count, 0);
    EXPECT_LE(list.count, FontFamilyList::kCapacity);
    const FontFamily* dejaVu = nullptr;
    for (int i = 0; i < list.count; ++i) {
        if (std::u16string(list.Family(i)->name.Text()) == u"DejaVu Sans")
            dejaVu = list.Family(i);
    }
    ASSERT_NE(dejaVu, nullptr);
    // The face must also have the bit the test calls scalable and at least one font; Font at index
    // count and Family at -1 are out of range and must give null.
    EXPECT_EQ(dejaVu->description.fontType & 4u, 4u) << "scalable";
    EXPECT_GT(dejaVu->count, 0);
    EXPECT_EQ(dejaVu->Font(dejaVu->count), nullptr);
    EXPECT_EQ(list.Family(-1), nullptr);
}
