// Painting the toolbar in the face colour: with TBSTYLE_FLAT, buttons show no edge until
// pressed or checked (then sunken by one pixel) and separators are etched lines; without
// it, buttons are raised and sink when pressed. A checked button's face is dithered with
// white; a disabled or indeterminate button's image is embossed in grey.
#include "commctrl/ToolbarState.h"

#include "gdi/Surface.h"

#include <vector>

namespace platform {

namespace {

// The colour a disabled image is first drawn on, never found in a strip.
constexpr DWORD kKeyPixel = 0xFF00FF;

// Light pixels of an image (its highlights) stay out of the embossed shape.
bool IsDarkPixel(DWORD pixel)
{
    int sum = static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
    return sum < 3 * 0xC0;
}

HBRUSH MakeDitherBrush()
{
    DWORD face = PixelFromColor(GetSysColor(COLOR_BTNFACE));
    DWORD light = PixelFromColor(GetSysColor(COLOR_3DHILIGHT));
    std::vector<DWORD> pixels(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels[static_cast<size_t>(y * 8 + x)] = ((x + y) % 2) ? face : light;
    HBITMAP pattern = CreateBitmapFromPixels(8, 8, pixels.data());
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);
    return brush;
}

// The image's dark shape in shadow grey over its copy in white one pixel lower right.
void DrawEmbossed(HDC hdc, HIMAGELIST images, int image, int x, int y, SIZE size)
{
    std::vector<DWORD> fill(static_cast<size_t>(size.cx * size.cy), kKeyPixel);
    HBITMAP canvas = CreateBitmapFromPixels(size.cx, size.cy, fill.data());
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, canvas);
    ImageList_Draw(images, image, memory, 0, 0, ILD_TRANSPARENT);
    SelectObject(memory, old);
    DeleteDC(memory);
    const Surface* pixels = SurfaceOfBitmap(canvas);
    COLORREF light = GetSysColor(COLOR_3DHILIGHT);
    COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    for (COLORREF color : {light, shadow}) {
        int offset = color == light ? 1 : 0;
        for (int row = 0; pixels && row < size.cy; ++row)
            for (int column = 0; column < size.cx; ++column) {
                DWORD pixel = pixels->Pixel(column, row);
                if (pixel != kKeyPixel && IsDarkPixel(pixel))
                    SetPixel(hdc, x + column + offset, y + row + offset, color);
            }
    }
    DeleteObject(canvas);
}

}  // namespace

void ToolbarState::Paint(HDC hdc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (!(Style() & CCS_NODIVIDER)) {
        RECT divider{client.left, client.top, client.right, client.top + 2};
        DrawEdge(hdc, &divider, EDGE_ETCHED, BF_TOP);
    }
    for (int i = 0; i < Count(); ++i) {
        const ToolbarButton& button = buttons[static_cast<size_t>(i)];
        if (button.IsHidden() || IsWindow(button.hosted) || !Fits(i))
            continue;
        if (button.IsSeparator())
            PaintSeparator(hdc, ItemRect(i));
        else
            PaintButton(hdc, i, ItemRect(i));
    }
    adornments.Paint(hdc, Font());
}

void ToolbarState::PaintSeparator(HDC hdc, RECT rect)
{
    if (!(Style() & TBSTYLE_FLAT))
        return;
    int middle = (rect.left + rect.right) / 2 - 1;
    RECT line{middle, rect.top + 1, middle + 2, rect.bottom - 1};
    DrawEdge(hdc, &line, EDGE_ETCHED, BF_LEFT);
}

void ToolbarState::PaintButton(HDC hdc, int index, RECT rect)
{
    const ToolbarButton& button = buttons[static_cast<size_t>(index)];
    bool down = (button.state & (TBSTATE_PRESSED | TBSTATE_CHECKED)) != 0;
    RECT inside = rect;
    if (Style() & TBSTYLE_FLAT) {
        if (down)
            DrawEdge(hdc, &inside, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    } else {
        DrawEdge(hdc, &inside, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST);
    }
    if ((button.state & TBSTATE_CHECKED) && !(button.state & TBSTATE_PRESSED)) {
        HBRUSH dither = MakeDitherBrush();
        FillRect(hdc, &inside, dither);
        DeleteObject(dither);
    }
    int x = rect.left + (rect.right - rect.left - bitmapSize.cx) / 2 + (down ? 1 : 0);
    int y = rect.top + (rect.bottom - rect.top - bitmapSize.cy) / 2 + (down ? 1 : 0);
    PaintImage(hdc, button, x, y);
}

void ToolbarState::PaintImage(HDC hdc, const ToolbarButton& button, int x, int y)
{
    HIMAGELIST images = Images();
    if (!images || button.image < 0 || button.image >= ImageList_GetImageCount(images))
        return;
    if (button.IsEnabled() && !(button.state & TBSTATE_INDETERMINATE))
        ImageList_Draw(images, button.image, hdc, x, y, ILD_TRANSPARENT);
    else
        DrawEmbossed(hdc, images, button.image, x, y, bitmapSize);
}

}  // namespace platform
