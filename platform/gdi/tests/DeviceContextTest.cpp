// Device contexts: surfaces, origins, clipping, saved states, objects, handles and the
// values the context reports.
#include "gdi/tests/GdiTestSupport.h"

#include "core/LastError.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace gditest;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Reads the surface directly in surface coordinates, ignoring any context's origin and clip.
COLORREF SurfaceAt(const platform::Surface& surface, int x, int y)
{
    return platform::ColorFromPixel(surface.Pixel(x, y));
}

}  // namespace

TEST(SurfaceDc, DrawsAtItsOriginAndNeverOutsideItsClip)
{
    platform::Surface screen(40, 40, 0xFFFFFF);
    // The origin 10,10 and the clip 5..30 are both given in surface coordinates.
    HDC dc = platform::CreateSurfaceDC(&screen, POINT{10, 10}, RECT{5, 5, 30, 30});
    ASSERT_TRUE(dc);
    EXPECT_EQ(platform::SurfaceOfDC(dc), &screen);
    SetPixel(dc, 0, 0, kRed);
    EXPECT_EQ(SurfaceAt(screen, 10, 10), kRed) << "logical 0,0 is the origin";
    HBRUSH red = CreateSolidBrush(kRed);
    RECT everything{-100, -100, 100, 100};
    // The fill is limited to the clip: surface pixels 5..29 change, while 4 and 30 stay white.
    FillRect(dc, &everything, red);
    EXPECT_EQ(SurfaceAt(screen, 5, 5), kRed);
    EXPECT_EQ(SurfaceAt(screen, 29, 29), kRed);
    EXPECT_EQ(SurfaceAt(screen, 4, 5), kWhite);
    EXPECT_EQ(SurfaceAt(screen, 30, 29), kWhite);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    // The clip box is in logical coordinates: surface 5 minus origin 10 gives -5, and 30 - 10
    // gives 20.
    EXPECT_EQ(box.left, -5);
    EXPECT_EQ(box.top, -5);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.bottom, 20);
    EXPECT_TRUE(platform::ReleaseSurfaceDC(dc));
    // A released context is gone, so releasing it a second time fails.
    EXPECT_FALSE(platform::ReleaseSurfaceDC(dc));
    DeleteObject(red);
}

TEST(SurfaceDc, PaintRegionClipReplacesTheWindowClip)
{
    platform::Surface screen(20, 10, 0xFFFFFF);
    HDC dc = platform::CreateSurfaceDC(&screen, POINT{0, 0}, RECT{0, 0, 20, 10});
    RECT parts[] = {{0, 0, 5, 10}, {15, 0, 20, 10}};
    // The two strips leave surface x 5..14 outside the clip.
    EXPECT_TRUE(platform::SetSurfaceDCClip(dc, parts, 2));
    EXPECT_TRUE(PatBlt(dc, 0, 0, 20, 10, BLACKNESS));
    EXPECT_EQ(SurfaceAt(screen, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(SurfaceAt(screen, 19, 9), RGB(0, 0, 0));
    EXPECT_EQ(SurfaceAt(screen, 10, 5), kWhite);
    RECT box{};
    // Two rectangles make a complex region, and the box bounds both of them, reaching x 20.
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.right, 20);
    EXPECT_TRUE(PtVisible(dc, 2, 2));
    EXPECT_FALSE(PtVisible(dc, 10, 2));
    platform::ReleaseSurfaceDC(dc);
}

TEST(DeviceContext, ViewportOriginMovesDrawing)
{
    Paper paper(10, 10);
    POINT previous{-1, -1};
    // The old origin is written to previous.
    EXPECT_TRUE(SetViewportOrgEx(paper.Dc(), 3, 4, &previous));
    EXPECT_EQ(previous.x, 0);
    SetPixel(paper.Dc(), 1, 1, kRed);
    // Logical 1,1 plus origin 3,4 gives device 4,5.
    EXPECT_EQ(paper.At(4, 5), kRed);
    POINT origin{};
    GetViewportOrgEx(paper.Dc(), &origin);
    EXPECT_EQ(origin.x, 3);
    EXPECT_EQ(origin.y, 4);
    // GetPixel also takes logical coordinates.
    EXPECT_EQ(GetPixel(paper.Dc(), 1, 1), kRed);
}

TEST(DeviceContext, ClipRectanglesIntersectAndExclude)
{
    Paper paper(10, 10);
    EXPECT_EQ(IntersectClipRect(paper.Dc(), 2, 2, 8, 8), SIMPLEREGION);
    // Cutting a hole out of the rectangle 2..8 leaves a region that is no longer a single
    // rectangle.
    EXPECT_EQ(ExcludeClipRect(paper.Dc(), 4, 4, 6, 6), COMPLEXREGION);
    PatBlt(paper.Dc(), 0, 0, 10, 10, BLACKNESS);
    EXPECT_EQ(paper.At(1, 1), kWhite);
    EXPECT_EQ(paper.At(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(paper.At(4, 4), kWhite);
    EXPECT_EQ(paper.At(7, 7), RGB(0, 0, 0));
    EXPECT_EQ(paper.At(8, 8), kWhite);
    EXPECT_EQ(GetPixel(paper.Dc(), 5, 5), CLR_INVALID) << "outside the clip";
    // Intersecting with a disjoint rectangle empties the clip. Passing a null region to
    // SelectClipRgn then restores the whole surface.
    EXPECT_EQ(IntersectClipRect(paper.Dc(), 20, 20, 30, 30), NULLREGION);
    EXPECT_EQ(SelectClipRgn(paper.Dc(), HRGN()), SIMPLEREGION);
    EXPECT_EQ(GetPixel(paper.Dc(), 5, 5), kWhite);
}

TEST(DeviceContext, SaveAndRestoreBringBackTheState)
{
    Paper paper(10, 10);
    HBRUSH red = CreateSolidBrush(kRed);
    LOGFONTW logFont = MakeLogFont(u"DejaVu Sans", -20);
    HFONT font = CreateFontIndirectW(&logFont);
    HGDIOBJ originalBrush = GetCurrentObject(paper.Dc(), OBJ_BRUSH);
    HGDIOBJ originalFont = GetCurrentObject(paper.Dc(), OBJ_FONT);
    // SaveDC returns the new level, and levels start at 1.
    int level = SaveDC(paper.Dc());
    EXPECT_EQ(level, 1);
    SelectObject(paper.Dc(), red);
    SelectObject(paper.Dc(), font);
    SetTextColor(paper.Dc(), kRed);
    SetBkColor(paper.Dc(), RGB(1, 2, 3));
    SetBkMode(paper.Dc(), TRANSPARENT);
    SetTextAlign(paper.Dc(), TA_RIGHT);
    SetViewportOrgEx(paper.Dc(), 5, 5, nullptr);
    IntersectClipRect(paper.Dc(), 0, 0, 1, 1);
    EXPECT_EQ(SaveDC(paper.Dc()), 2);
    SetTextColor(paper.Dc(), RGB(0, 0, 255));
    // -1 restores the most recent save, level 2, which still had the red text colour.
    EXPECT_TRUE(RestoreDC(paper.Dc(), -1));
    EXPECT_EQ(GetTextColor(paper.Dc()), kRed) << "back to level 2's state";
    // Restoring level 1 brings back the original objects and defaults and discards every later
    // level.
    EXPECT_TRUE(RestoreDC(paper.Dc(), level));
    EXPECT_EQ(GetCurrentObject(paper.Dc(), OBJ_BRUSH), originalBrush);
    EXPECT_EQ(GetCurrentObject(paper.Dc(), OBJ_FONT), originalFont);
    // The defaults are black text, a white opaque background, left alignment, origin 0, and a clip
    // covering the whole 10 x 10 paper.
    EXPECT_EQ(GetTextColor(paper.Dc()), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(paper.Dc()), kWhite);
    EXPECT_EQ(GetBkMode(paper.Dc()), OPAQUE);
    EXPECT_EQ(GetTextAlign(paper.Dc()), TA_LEFT);
    POINT origin{};
    GetViewportOrgEx(paper.Dc(), &origin);
    EXPECT_EQ(origin.x, 0);
    RECT box{};
    GetClipBox(paper.Dc(), &box);
    EXPECT_EQ(box.right, 10) << "the clip is back";
    EXPECT_FALSE(RestoreDC(paper.Dc(), 1)) << "that level is gone";
    // With no saved state left, a relative restore fails too.
    EXPECT_FALSE(RestoreDC(paper.Dc(), -1));
    DeleteObject(red);
    DeleteObject(font);
}

TEST(DeviceContext, StaleAndWrongHandlesFailCleanly)
{
    Paper paper(4, 4);
    HBRUSH brush = CreateSolidBrush(kRed);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush)) << "deleting twice";
    RECT all{0, 0, 4, 4};
    // Cleared first, so the check sees the value the failing call sets.
    SetLastError(0);
    EXPECT_FALSE(FillRect(paper.Dc(), &all, brush));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(paper.At(0, 0), kWhite);
    // A deleted handle can't be selected either.
    EXPECT_FALSE(SelectObject(paper.Dc(), brush));

    // A deleted context rejects drawing, selection, colour changes, metric queries and use as a
    // blit source.
    HDC dc = CreateCompatibleDC(HDC());
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, BLACKNESS));
    EXPECT_FALSE(SelectObject(dc, GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(SetTextColor(dc, kRed), CLR_INVALID);
    EXPECT_FALSE(BitBlt(paper.Dc(), 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    TEXTMETRICW tm{};
    EXPECT_FALSE(GetTextMetricsW(dc, &tm));

    // A font handle is not a brush, even though both are GDI objects.
    LOGFONTW logFont = MakeLogFont(u"DejaVu Sans", -12);
    HFONT font = CreateFontIndirectW(&logFont);
    // A live font passed as a brush is rejected, so the object's kind is checked and not only
    // whether the handle is valid.
    EXPECT_FALSE(FillRect(paper.Dc(), &all, HBRUSH(font)));
    DeleteObject(font);
    LOGFONTW back{};
    // Once deleted, the font can't be queried, and GetObjectW returns 0.
    EXPECT_EQ(GetObjectW(font, sizeof back, &back), 0);
}

TEST(DeviceContext, StockObjectsSurviveDeletion)
{
    for (int index : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, WHITE_PEN,
                      BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT}) {
        HGDIOBJ object = GetStockObject(index);
        ASSERT_TRUE(object) << index;
        // Deleting a stock object reports success, but the object stays with the same handle and a
        // valid type.
        EXPECT_TRUE(DeleteObject(object));
        EXPECT_EQ(GetStockObject(index), object);
        EXPECT_NE(GetObjectType(object), 0u);
    }
    // HOLLOW_BRUSH and NULL_BRUSH are the same object.
    EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
    LOGBRUSH brush{};
    GetObjectW(GetStockObject(LTGRAY_BRUSH), sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, RGB(192, 192, 192));
    Paper paper(4, 4);
    SelectObject(paper.Dc(), GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    EXPECT_TRUE(GetTextMetricsW(paper.Dc(), &tm));
    // DEFAULT_GUI_FONT has a cell height of 14 pixels.
    EXPECT_EQ(tm.tmHeight, 14);
}

// The fixed-pitch stock font is made when first asked for; every fixed index gives the same
// stock font, which deletion leaves alone.
TEST(DeviceContext, FixedStockFontsAreOneFixedPitchStockFont)
{
    HGDIOBJ fixed = GetStockObject(SYSTEM_FIXED_FONT);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(GetStockObject(ANSI_FIXED_FONT), fixed);
    EXPECT_EQ(GetStockObject(OEM_FIXED_FONT), fixed);
    EXPECT_NE(GetStockObject(SYSTEM_FONT), fixed);
    EXPECT_TRUE(DeleteObject(fixed));
    // Deletion left it in place as a font.
    EXPECT_EQ(GetObjectType(fixed), static_cast<DWORD>(OBJ_FONT));
    Paper paper(4, 4);
    SelectObject(paper.Dc(), fixed);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(paper.Dc(), &tm));
    // The font family is held in the high nibble of tmPitchAndFamily.
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_MODERN);
    SIZE narrow{}, wide{};
    GetTextExtentPoint32W(paper.Dc(), u"iiii", 4, &narrow);
    GetTextExtentPoint32W(paper.Dc(), u"WWWW", 4, &wide);
    // Equal widths for narrow and wide letters show that the pitch is fixed.
    EXPECT_EQ(narrow.cx, wide.cx);
}

TEST(DeviceContext, ReportsTheDeviceCapabilities)
{
    Paper paper(4, 4);
    // The screen size is global and sets HORZRES and VERTRES for memory contexts. A surface
    // context instead reports the size of its own surface, as checked below.
    platform::SetScreenSize(240, 320);
    EXPECT_EQ(GetDeviceCaps(paper.Dc(), LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(paper.Dc(), LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(paper.Dc(), HORZRES), 240);
    EXPECT_EQ(GetDeviceCaps(paper.Dc(), VERTRES), 320);
    EXPECT_EQ(GetDeviceCaps(paper.Dc(), BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(paper.Dc(), PLANES), 1);
    // As on any true-colour device, NUMCOLORS is -1.
    EXPECT_EQ(GetDeviceCaps(paper.Dc(), NUMCOLORS), -1);
    EXPECT_NE(GetDeviceCaps(paper.Dc(), RASTERCAPS) & RC_BITBLT, 0);
    platform::Surface screen(640, 480);
    HDC dc = platform::CreateSurfaceDC(&screen, POINT{0, 0}, RECT{0, 0, 640, 480});
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 640);
    platform::ReleaseSurfaceDC(dc);
}

TEST(DeviceContext, SystemColoursAndBrushes)
{
    struct ColourCase {
        int index;
        COLORREF colour;
    };
    // The flagged COLOR_WINDOW entry must give the same colour as the plain index.
    const ColourCase cases[] = {
        {COLOR_WINDOW, RGB(255, 255, 255)},      {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},       {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_BTNFACE, RGB(192, 192, 192)},     {COLOR_3DSHADOW, RGB(128, 128, 128)},
        {COLOR_3DHILIGHT, RGB(255, 255, 255)},   {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_WINDOW | SYS_COLOR_INDEX_FLAG, RGB(255, 255, 255)},
    };
    Paper paper(2, 2);
    for (const ColourCase& c : cases) {
        EXPECT_EQ(GetSysColor(c.index), c.colour) << c.index;
        RECT one{0, 0, 1, 1};
        FillRect(paper.Dc(), &one, GetSysColorBrush(c.index));
        EXPECT_EQ(paper.At(0, 0), c.colour);
        // Deleting a system colour brush reports success. The flagged COLOR_WINDOW entry still
        // fills correctly after the plain entry's brush was deleted.
        EXPECT_TRUE(DeleteObject(GetSysColorBrush(c.index)));
    }
    RECT one{1, 1, 2, 2};
    FillRect(paper.Dc(), &one, HBRUSH(static_cast<DWORD>(COLOR_HIGHLIGHT + 1)));
    EXPECT_EQ(paper.At(1, 1), RGB(0, 0, 128)) << "a class background's colour index plus one";
    // An unknown index gives no brush.
    EXPECT_FALSE(GetSysColorBrush(999));
}

TEST(Bitmaps, CreationDescribesAndRejectsBadSizes)
{
    const DWORD pixels[] = {0x112233, 0x445566};
    HBITMAP bitmap = platform::CreateBitmapFromPixels(2, 1, pixels);
    BITMAP info{};
    // GetObjectW fills the BITMAP and returns the number of bytes written.
    EXPECT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // 2 pixels × 32 bits = 8 bytes per row.
    EXPECT_EQ(info.bmWidthBytes, 8);
    // With no buffer, GetObjectW returns the size it would need.
    EXPECT_EQ(GetObjectW(bitmap, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
    HDC dc = CreateCompatibleDC(HDC());
    HGDIOBJ previous = SelectObject(dc, bitmap);
    // Pixels are stored as 0x00RRGGBB, so 0x445566 reads back as RGB 0x44, 0x55, 0x66.
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0x44, 0x55, 0x66));
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    // A zero, negative or oversized side is rejected in either dimension.
    for (int side : {0, -1, 100000}) {
        EXPECT_FALSE(CreateBitmap(side, 4, 1, 32, nullptr));
        EXPECT_FALSE(platform::CreateBitmapFromPixels(4, side, nullptr));
    }
    EXPECT_FALSE(CreateBitmap(4, 4, 1, 24, nullptr)) << "only 1 and 32 bits";
    EXPECT_FALSE(CreateBitmap(16384, 16384, 1, 32, nullptr)) << "too many pixels";
}

TEST(Bitmaps, DibSectionPixelsAreSharedWithDrawing)
{
    // A negative height makes a top-down section and a positive one a bottom-up section. Both must
    // share their memory with drawing.
    for (LONG height : {-2, 2}) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 2;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(HDC(), &info, DIB_RGB_COLORS, &bits, HANDLE(), 0);
        ASSERT_TRUE(bitmap);
        ASSERT_NE(bits, nullptr);
        HDC dc = CreateCompatibleDC(HDC());
        HGDIOBJ previous = SelectObject(dc, bitmap);
        SetPixel(dc, 1, 0, RGB(0x10, 0x20, 0x30));
        DWORD* memory = static_cast<DWORD*>(bits);
        int topRow = height < 0 ? 0 : 1;  // a bottom-up section keeps its top row last
        // Pixel 1,0 lies at index 1 when top-down and at index 3 when bottom-up.
        EXPECT_EQ(memory[topRow * 2 + 1], 0x102030u);
        // Writing to memory shows up in GetPixel. Index 2 (top-down) and index 0 (bottom-up) are
        // both pixel 0,1, and 0x0000FF is blue.
        memory[(1 - topRow) * 2] = 0x0000FF;
        EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    BITMAPINFO unsupported{};
    unsupported.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    unsupported.bmiHeader.biWidth = 2;
    unsupported.bmiHeader.biHeight = 2;
    unsupported.bmiHeader.biPlanes = 1;
    unsupported.bmiHeader.biBitCount = 8;
    // The pointer starts non-null so the test can show that the failing call sets it to nullptr.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_FALSE(CreateDIBSection(HDC(), &unsupported, DIB_RGB_COLORS, &bits, HANDLE(), 0));
    EXPECT_EQ(bits, nullptr);
}
