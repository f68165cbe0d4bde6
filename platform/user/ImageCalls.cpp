// LoadIconW, LoadImageW, LoadBitmapW, DestroyIcon, DrawIconEx, DrawIcon, GetIconInfo.
//
// Not supported: cursors, LR_LOADFROMFILE, LR_MONOCHROME, LR_LOADTRANSPARENT, animated
// icons (step), system bitmaps (OBM_*); DI_COMPAT is ignored.
#include "core/LastError.h"
#include "gdi/Gdi.h"
#include "loader/ResourceObjects.h"
#include "user/Icon.h"
#include "user/ImageApi.h"
#include "user/SystemMetrics.h"

#include <vector>

using platform::Icon;

namespace {

// Shared by LoadIconW and LoadImageW. With a null instance and an integer name, the drawn system
// icon is returned at its own 32 by 32, whatever the size asked. Otherwise the icon group is
// looked up, and a missing size is filled from the system metrics only when defaultSize is set. A
// single given size is used for both sides when choosing an image. For example, cx 48 with cy 0
// asks ChooseIconImage for 48 by 48, but the new icon keeps the chosen image's own height.
HICON LoadIconSized(HINSTANCE instance, LPCWSTR name, int cx, int cy, bool defaultSize)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HICON();
    }
    // Ids outside the system range get a null handle from System and fall through to the normal
    // resource lookup.
    if (!instance && IS_INTRESOURCE(name)) {
        if (HICON system = Icon::System(LOWORD(reinterpret_cast<std::uintptr_t>(name))))
            return system;
    }
    auto icon = platform::FindIconResource(instance, name);
    if (!icon || icon->images.empty()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return HICON();
    }
    if (defaultSize) {
        cx = cx ? cx : GetSystemMetrics(SM_CXICON);
        cy = cy ? cy : GetSystemMetrics(SM_CYICON);
    }
    // Without a size, the group's first image as it is.
    const platform::ImageResource* image =
        cx == 0 && cy == 0 ? &icon->images.front() : platform::ChooseIconImage(*icon, cx ? cx : cy, cy ? cy : cx);
    if (!image) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return HICON();
    }
    return Icon::Create(*image, cx ? cx : image->width, cy ? cy : image->height);
}

// Where the icon's pixel for a destination pixel comes from (nearest pixel).
size_t SourceIndex(const Icon& icon, int x, int y, int cx, int cy)
{
    // The caller must pass positive cx and cy. For example, a 32 by 32 icon drawn at 16 by 16
    // reads, for destination pixel (15, 15), source row 30, column 30, which is index 990.
    return static_cast<size_t>(y * icon.height / cy) * icon.width + static_cast<size_t>(x * icon.width / cx);
}

}  // namespace

HICON LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    // Zero sizes with defaultSize set give the SM_CXICON by SM_CYICON size.
    return LoadIconSized(instance, name, 0, 0, true);
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name)
{
    auto image = name ? platform::FindBitmapResource(instance, name) : nullptr;
    // The pixel count is checked before the data goes to CreateBitmapFromPixels, which reads width
    // times height entries.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->pixels.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return HBITMAP();
    }
    return platform::CreateBitmapFromPixels(image->width, image->height, image->pixels.data());
}

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags)
{
    // LR_LOADFROMFILE is tested first, so it reports ERROR_NOT_SUPPORTED even when a size is also
    // negative. Flags other than LR_DEFAULTSIZE are otherwise ignored.
    if ((flags & LR_LOADFROMFILE) || cx < 0 || cy < 0) {
        SetLastError(flags & LR_LOADFROMFILE ? ERROR_NOT_SUPPORTED : ERROR_INVALID_PARAMETER);
        return HANDLE();
    }
    switch (type) {
    case IMAGE_BITMAP:
        return LoadBitmapW(instance, name);
    case IMAGE_ICON:
        return LoadIconSized(instance, name, cx, cy, (flags & LR_DEFAULTSIZE) != 0);
    default:
        SetLastError(ERROR_NOT_SUPPORTED);
        return HANDLE();
    }
}

BOOL DestroyIcon(HICON icon)
{
    return Icon::Destroy(icon) ? TRUE : FALSE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON handle, int cx, int cy, UINT, HBRUSH background, UINT flags)
{
    auto icon = Icon::Get(handle);
    // A bad handle keeps the ERROR_INVALID_HANDLE set by Icon::Get. Only the other bad arguments
    // overwrite it.
    if (!icon || !hdc || cx < 0 || cy < 0) {
        if (icon)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (cx == 0)
        cx = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : icon->width;
    if (cy == 0)
        cy = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : icon->height;
    // The brush fills the area even when the flags then draw nothing.
    if (background) {
        RECT area{x, y, x + cx, y + cy};
        FillRect(hdc, &area, background);
    }
    bool image = (flags & DI_IMAGE) != 0;
    bool mask = (flags & DI_MASK) != 0;
    // Flags with neither DI_IMAGE nor DI_MASK set, such as DI_COMPAT alone, draw nothing beyond
    // the background.
    if (!image && !mask)
        return TRUE;
    // Each pixel is drawn with SetPixel. DI_NORMAL skips transparent pixels so what lies beneath
    // shows through, DI_IMAGE writes them in their stored colour, and DI_MASK writes white for
    // transparent and black for opaque.
    for (int row = 0; row < cy; ++row) {
        for (int column = 0; column < cx; ++column) {
            size_t from = SourceIndex(*icon, column, row, cx, cy);
            bool transparent = icon->mask[from] != 0;
            COLORREF color;
            if (image && mask) {
                if (transparent)
                    continue;
                color = platform::ColorFromPixel(icon->pixels[from]);
            } else if (image) {
                color = platform::ColorFromPixel(icon->pixels[from]);
            } else {
                color = transparent ? RGB(0xFF, 0xFF, 0xFF) : RGB(0, 0, 0);
            }
            SetPixel(hdc, x + column, y + row, color);
        }
    }
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon)
{
    // Draws at the icon's own size, with no background and with the mask applied.
    return DrawIconEx(hdc, x, y, icon, 0, 0, 0, HBRUSH(), DI_NORMAL);
}

// Builds two new bitmaps at the icon's size and reports the hotspot at its centre; a 32 by 32 icon
// gives 16, 16.
BOOL GetIconInfo(HICON handle, PICONINFO info)
{
    auto icon = Icon::Get(handle);
    if (!icon || !info) {
        if (icon)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<DWORD> mask(icon->mask.size());
    for (size_t i = 0; i < mask.size(); ++i)
        mask[i] = icon->mask[i] ? 0x00FFFFFF : 0;
    info->fIcon = TRUE;
    info->xHotspot = static_cast<DWORD>(icon->width / 2);
    info->yHotspot = static_cast<DWORD>(icon->height / 2);
    info->hbmMask = platform::CreateBitmapFromPixels(icon->width, icon->height, mask.data());
    info->hbmColor = platform::CreateBitmapFromPixels(icon->width, icon->height, icon->pixels.data());
    return TRUE;
}
