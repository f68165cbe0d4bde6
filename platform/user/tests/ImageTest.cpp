// Icons and bitmaps from the program's resources: sizes chosen and scaled, the mask kept
// when drawing, system icons, and bad handles and names.
#include "core/LastError.h"
#include "gdi/Surface.h"
#include "user/User.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An 8x8 white memory bitmap to draw on, and its pixels.
class Canvas {
public:
    // Selects an 8x8 bitmap whose 64 pixels are all 0x00FFFFFF into a memory DC, so every pixel a
    // draw leaves alone reads back as RGB(255, 255, 255).
    Canvas()
    {
        dc = CreateCompatibleDC(HDC());
        std::vector<DWORD> white(64, 0x00FFFFFF);
        bitmap = platform::CreateBitmapFromPixels(8, 8, white.data());
        // The object it replaces is kept so the destructor can select it back before deleting the
        // bitmap and then the DC.
        old = SelectObject(dc, bitmap);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Reads the bitmap's own surface rather than going through the DC, and turns the stored pixel
    // into a COLORREF so tests can compare it with RGB().
    COLORREF At(int x, int y) const { return platform::ColorFromPixel(platform::SurfaceOfBitmap(bitmap)->Pixel(x, y)); }

    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

// Measures an icon by the colour bitmap that GetIconInfo hands back; both returned bitmaps belong
// to the caller and are deleted here. A handle GetIconInfo rejects gives 0x0.
SIZE SizeOf(HICON icon)
{
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return SIZE{0, 0};
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return SIZE{bitmap.bmWidth, bitmap.bmHeight};
}

// Resource 2 holds a 4x4 and a 2x2 image. Asking for 4 or 2 gets that image, 16 scales up from the
// nearest, and 0x0 keeps the resource's size unless LR_DEFAULTSIZE asks for 32x32, which LoadIconW
// also gives.
TEST(ImageTest, IconsComeInTheSizeAsked)
{
    struct Case {
        int cx, cy;
        UINT flags;
        SIZE expected;
    };
    const Case cases[] = {
        {4, 4, 0, {4, 4}},              // the exact image
        {2, 2, LR_SHARED, {2, 2}},      // the other image; LR_SHARED accepted
        {16, 16, 0, {16, 16}},          // scaled up from the nearest
        {0, 0, 0, {4, 4}},              // the resource's own size
        {0, 0, LR_DEFAULTSIZE, {32, 32}},
    };
    for (const Case& each : cases) {
        HANDLE icon = LoadImageW(HINSTANCE(), MAKEINTRESOURCEW(2), IMAGE_ICON, each.cx, each.cy, each.flags);
        ASSERT_TRUE(icon) << each.cx;
        SIZE size = SizeOf(HICON(icon));
        EXPECT_EQ(size.cx, each.expected.cx) << each.cx;
        EXPECT_EQ(size.cy, each.expected.cy) << each.cx;
        EXPECT_TRUE(DestroyIcon(HICON(icon)));
    }
    HICON standard = LoadIconW(HINSTANCE(), MAKEINTRESOURCEW(2));
    EXPECT_EQ(SizeOf(standard).cx, 32);
    DestroyIcon(standard);
}

// At the icon's own 4x4 on white, DI_NORMAL paints the red pixel and leaves masked pixels white;
// DI_MASK paints the mask alone, so the opaque pixel turns black while the transparent one stays
// white.
TEST(ImageTest, DrawIconExKeepsTheBackgroundWhereTheMaskSaysSo)
{
    HICON icon = HICON(LoadImageW(HINSTANCE(), MAKEINTRESOURCEW(2), IMAGE_ICON, 4, 4, LR_DEFAULTCOLOR));
    struct Case {
        UINT flags;
        COLORREF opaque;       // at 1,1 (red in the icon)
        COLORREF transparent;  // at 3,3
    };
    const Case cases[] = {
        {DI_NORMAL, RGB(255, 0, 0), RGB(255, 255, 255)},
        {DI_MASK, RGB(0, 0, 0), RGB(255, 255, 255)},
    };
    for (const Case& each : cases) {
        Canvas canvas;
        EXPECT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, HBRUSH(), each.flags));
        EXPECT_EQ(canvas.At(1, 1), each.opaque) << each.flags;
        EXPECT_EQ(canvas.At(3, 3), each.transparent) << each.flags;
    }
    // Scaled to 8x8: the red quarter fills 4x4.
    Canvas scaled;
    // At twice the size, source pixel (1,1) covers canvas (2..3, 2..3), so (3,3) must be red,
    // while (4,4) comes from source (2,2) and must read white.
    EXPECT_TRUE(DrawIconEx(scaled.dc, 0, 0, icon, 8, 8, 0, HBRUSH(), DI_NORMAL));
    EXPECT_EQ(scaled.At(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(scaled.At(4, 4), RGB(255, 255, 255));
    Canvas plain;
    // DrawIcon places the icon's top-left at (2,2), so canvas (2,2) takes the icon's first pixel
    // and (1,1), outside the icon, stays white.
    EXPECT_TRUE(DrawIcon(plain.dc, 2, 2, icon));
    EXPECT_EQ(plain.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(plain.At(1, 1), RGB(255, 255, 255));
    DestroyIcon(icon);
}

TEST(ImageTest, BitmapsAndSystemIcons)
{
    HBITMAP bitmap = LoadBitmapW(HINSTANCE(), MAKEINTRESOURCEW(3));
    ASSERT_TRUE(bitmap);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(platform::ColorFromPixel(platform::SurfaceOfBitmap(bitmap)->Pixel(1, 0)), RGB(255, 255, 255));
    // A second load of the same bitmap with LR_SHARED must still succeed; the two handles are
    // deleted one after the other.
    HANDLE again = LoadImageW(HINSTANCE(), MAKEINTRESOURCEW(3), IMAGE_BITMAP, 0, 0, LR_SHARED);
    EXPECT_TRUE(again);
    DeleteObject(bitmap);
    DeleteObject(HGDIOBJ(HBITMAP(again)));

    // Each standard system icon loads at 32x32; scaled to 8x8, the canvas corner stays white
    // because the mask is transparent there.
    for (LPCWSTR name : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        HICON icon = LoadIconW(HINSTANCE(), name);
        ASSERT_TRUE(icon);
        EXPECT_EQ(SizeOf(icon).cx, 32);
        Canvas canvas;
        EXPECT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 8, 8, 0, HBRUSH(), DI_NORMAL));
        EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255)) << "the corner of the shape is transparent";
    }
}

TEST(ImageTest, BadNamesAndHandlesFail)
{
    EXPECT_FALSE(LoadIconW(HINSTANCE(), MAKEINTRESOURCEW(99)));
    EXPECT_FALSE(LoadIconW(HINSTANCE(), nullptr));
    EXPECT_FALSE(LoadBitmapW(HINSTANCE(), MAKEINTRESOURCEW(99)));
    EXPECT_FALSE(LoadBitmapW(HINSTANCE(), nullptr));
    // Resource 2 is asked for as a cursor, from a file, with a negative width and from an unknown
    // instance; each load must fail.
    EXPECT_FALSE(LoadImageW(HINSTANCE(), MAKEINTRESOURCEW(2), IMAGE_CURSOR, 0, 0, 0));
    EXPECT_FALSE(LoadImageW(HINSTANCE(), MAKEINTRESOURCEW(2), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    EXPECT_FALSE(LoadImageW(HINSTANCE(), MAKEINTRESOURCEW(2), IMAGE_ICON, -4, 4, 0));
    EXPECT_FALSE(LoadImageW(HINSTANCE(static_cast<DWORD>(4242)), MAKEINTRESOURCEW(2), IMAGE_ICON, 0, 0, 0));
    HICON icon = LoadIconW(HINSTANCE(), MAKEINTRESOURCEW(2));
    EXPECT_TRUE(DestroyIcon(icon));
    Canvas canvas;
    ICONINFO info{};
    // Once destroyed, the handle is dead, so it and a null handle must both be refused by every
    // icon call, including a second DestroyIcon.
    for (HICON bad : {icon, HICON()}) {
        EXPECT_FALSE(DestroyIcon(bad));
        EXPECT_FALSE(DrawIconEx(canvas.dc, 0, 0, bad, 0, 0, 0, HBRUSH(), DI_NORMAL));
        EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, bad));
        EXPECT_FALSE(GetIconInfo(bad, &info));
    }
    HICON good = LoadIconW(HINSTANCE(), MAKEINTRESOURCEW(2));
    // Even with a live icon, a null ICONINFO pointer and a negative width must fail.
    EXPECT_FALSE(GetIconInfo(good, nullptr));
    EXPECT_FALSE(DrawIconEx(canvas.dc, 0, 0, good, -1, 4, 0, HBRUSH(), DI_NORMAL));
    DestroyIcon(good);
}

TEST(ImageTest, WindowsKeepTheirIcons)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"IconHolder";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, u"IconHolder", u"", 0, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
    HICON small = HICON(LoadImageW(HINSTANCE(), MAKEINTRESOURCEW(2), IMAGE_ICON, 16, 16, 0));
    // WM_SETICON answers with the icon it replaces, 0 for a window that had none.
    EXPECT_EQ(SendMessageW(hwnd, WM_SETICON, ICON_SMALL, static_cast<LPARAM>(small.value)), 0);
    // The LRESULT goes through DWORD to rebuild the handle; ICON_BIG, never set, must still answer
    // 0.
    EXPECT_EQ(HICON(static_cast<DWORD>(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0))), small);
    EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), 0);
    DestroyWindow(hwnd);
    DestroyIcon(small);
    UnregisterClassW(u"IconHolder", HINSTANCE());
}

}  // namespace
