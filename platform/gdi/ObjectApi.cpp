// Brushes, pens, bitmaps, stock objects and system colours; deleting and describing objects.
#include "core/LastError.h"
#include "gdi/DeviceContext.h"
#include "gdi/Gdi.h"
#include "gdi/GdiHandles.h"
#include "gdi/StockObjects.h"

#include <cstring>

using namespace platform;

namespace {

// Bitmaps larger than this are refused: no screen of a handheld comes near, and it keeps a
// bad size from exhausting memory.
constexpr int kMaxBitmapSide = 16384;
// The pixel cap is tighter than the side cap: 16384 by 1024 is exactly 16,777,216 pixels and
// passes, but 16384 by 1025 fails even though both sides are within kMaxBitmapSide.
constexpr long long kMaxBitmapPixels = 16LL * 1024 * 1024;

// Zero or negative sides are refused. The product is taken in long long after the side checks, so
// the pixel test cannot wrap.
bool AcceptableSize(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           static_cast<long long>(width) * height <= kMaxBitmapPixels;
}

// Only the pixel store and depth are set here. dibBits stays null unless CreateDIBSection fills
// it, so GetObjectW reports bmBits only for DIB sections.
std::shared_ptr<Bitmap> NewBitmap(int width, int height, int bitsPerPixel)
{
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->surface = std::make_shared<Surface>(width, height, 0);
    bitmap->bitsPerPixel = bitsPerPixel;
    return bitmap;
}

// Sets the last error and yields a null handle, so each bitmap creator can refuse input with a
// single return statement.
HBITMAP Fail(DWORD error)
{
    SetLastError(error);
    return HBITMAP();
}

// Monochrome rows are padded to 16 bits; a set bit is white.
void ReadMonochromeBits(Surface& surface, const BYTE* bits)
{
    // The width is rounded up to a multiple of 16 bits and then turned into bytes. Width 20 gives
    // (20+15)/16*2 = 4 bytes, and width 16 gives 2. The most significant bit is the leftmost
    // pixel, so x = 9 reads byte 1 with mask 0x40.
    int rowBytes = (surface.Width() + 15) / 16 * 2;
    for (int y = 0; y < surface.Height(); ++y) {
        const BYTE* row = bits + static_cast<size_t>(y) * rowBytes;
        for (int x = 0; x < surface.Width(); ++x)
            surface.Row(y)[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0x000000;
    }
}

// Source rows are packed at 4 bytes per pixel with no padding. The top byte of every pixel is then
// cleared, so only the 24-bit colour is kept, as with the COLORREF masks elsewhere.
void ReadColorBits(Surface& surface, const BYTE* bits)
{
    for (int y = 0; y < surface.Height(); ++y) {
        std::memcpy(surface.Row(y), bits + static_cast<size_t>(y) * surface.Width() * 4,
                    static_cast<size_t>(surface.Width()) * 4);
        for (int x = 0; x < surface.Width(); ++x)
            surface.Row(y)[x] &= 0xFFFFFF;
    }
}

template <class Value>
int CopyOut(const Value& value, int size, LPVOID buffer)
{
    // A null buffer asks for the size: it returns sizeof(Value) and copies nothing. A non-positive
    // size returns 0. A smaller buffer receives a truncated prefix, and the count of bytes
    // actually copied is returned.
    if (!buffer)
        return static_cast<int>(sizeof(Value));
    if (size <= 0)
        return 0;
    size_t bytes = std::min(sizeof(Value), static_cast<size_t>(size));
    std::memcpy(buffer, &value, bytes);
    return static_cast<int>(bytes);
}

}  // namespace

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto brush = std::make_shared<Brush>();
    brush->style = BS_SOLID;
    brush->color = color & 0xFFFFFF;
    return kBrushHandles.Add(brush);
}

// The bitmap's pixels are copied; a monochrome pattern is drawn in the text and background
// colours of the context it is used in.
HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    auto source = LookUpBitmap(bitmap);
    if (!source)
        return HBRUSH();
    auto brush = std::make_shared<Brush>();
    brush->style = BS_PATTERN;
    // The rows are copied again after the switch to top-down, so each pattern row y holds the
    // source's Row(y) as read under the source's own orientation.
    brush->pattern = std::make_shared<Surface>(*source->surface);
    brush->pattern->SetBottomUp(false);
    for (int y = 0; y < source->surface->Height(); ++y)
        std::memcpy(brush->pattern->Row(y), source->surface->Row(y), sizeof(DWORD) * source->surface->Width());
    brush->patternIsMonochrome = source->IsMonochrome();
    return kBrushHandles.Add(brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush)
{
    if (!logBrush)
        return HBRUSH();
    // A null style yields the shared stock brush and not a new object, so a later DeleteObject on
    // it succeeds without removing anything.
    if (logBrush->lbStyle == BS_NULL)
        return HBRUSH(GetStockObject(NULL_BRUSH));
    // For BS_PATTERN, lbHatch carries the bitmap handle. Hatched and every other style fall
    // through to ERROR_NOT_SUPPORTED.
    if (logBrush->lbStyle == BS_PATTERN)
        return CreatePatternBrush(HBITMAP(static_cast<DWORD>(logBrush->lbHatch)));
    if (logBrush->lbStyle != BS_SOLID) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return HBRUSH();
    }
    return CreateSolidBrush(logBrush->lbColor);
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_DASH && style != PS_NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HPEN();
    }
    auto pen = std::make_shared<Pen>();
    pen->style = style;
    // The width is clamped into 1..256, so 0 or -5 becomes 1 and 300 becomes 256. PS_NULL pens are
    // still stored with a width.
    pen->width = width < 1 ? 1 : (width > 256 ? 256 : width);
    pen->color = color & 0xFFFFFF;
    return kPenHandles.Add(pen);
}

HPEN CreatePenIndirect(const LOGPEN* logPen)
{
    // Only lopnWidth.x is used. A null LOGPEN returns a null handle without setting a last error.
    return logPen ? CreatePen(static_cast<int>(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor) : HPEN();
}

HGDIOBJ GetStockObject(int index)
{
    return StockObjects::Instance().Get(index);
}

BOOL DeleteObject(HGDIOBJ object)
{
    // A null handle fails without touching the last error.
    if (!object)
        return FALSE;
    if (StockObjects::Instance().IsStock(object))
        return TRUE;
    // The tables are tried in this order, and the short-circuit stops at the first one that
    // removes the handle. Device contexts are not in the chain, so a DC handle ends in
    // ERROR_INVALID_HANDLE.
    bool removed = kFontHandles.Remove(HFONT(object)) || kBrushHandles.Remove(HBRUSH(object)) ||
                   kPenHandles.Remove(HPEN(object)) || kBitmapHandles.Remove(HBITMAP(object)) ||
                   kRegionHandles.Remove(HRGN(object));
    if (!removed)
        SetLastError(ERROR_INVALID_HANDLE);
    return removed ? TRUE : FALSE;
}

// Regions and device contexts are not described, so they end in ERROR_INVALID_HANDLE like unknown
// handles.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer)
{
    if (auto font = kFontHandles.Get(HFONT(object)))
        return CopyOut(font->LogFont(), size, buffer);
    if (auto bitmap = kBitmapHandles.Get(HBITMAP(object))) {
        BITMAP info{};
        info.bmWidth = bitmap->surface->Width();
        info.bmHeight = bitmap->surface->Height();
        // This matches the padding ReadMonochromeBits expects: width 20 gives 4 bytes when
        // monochrome, against 80 bytes in colour.
        info.bmWidthBytes = bitmap->IsMonochrome() ? (info.bmWidth + 15) / 16 * 2 : info.bmWidth * 4;
        info.bmPlanes = 1;
        info.bmBitsPixel = static_cast<WORD>(bitmap->bitsPerPixel);
        info.bmBits = bitmap->dibBits;
        return CopyOut(info, size, buffer);
    }
    if (auto brush = kBrushHandles.Get(HBRUSH(object)))
        return CopyOut(LOGBRUSH{brush->style, brush->color, 0}, size, buffer);
    if (auto pen = kPenHandles.Get(HPEN(object)))
        return CopyOut(LOGPEN{static_cast<UINT>(pen->style), POINT{pen->width, 0}, pen->color}, size, buffer);
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}

DWORD GetObjectType(HGDIOBJ object)
{
    // The object tables are checked before the DC table, which alone separates memory contexts
    // from the others.
    if (kFontHandles.IsValid(HFONT(object)))
        return OBJ_FONT;
    if (kBrushHandles.IsValid(HBRUSH(object)))
        return OBJ_BRUSH;
    if (kPenHandles.IsValid(HPEN(object)))
        return OBJ_PEN;
    if (kBitmapHandles.IsValid(HBITMAP(object)))
        return OBJ_BITMAP;
    if (kRegionHandles.IsValid(HRGN(object)))
        return OBJ_REGION;
    if (auto dc = kDcHandles.Get(HDC(object)))
        return dc->IsMemory() ? OBJ_MEMDC : OBJ_DC;
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    // Planes must be 1 and depth 1 or 32. With bits null, the surface is left as NewBitmap made
    // it.
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32) || !AcceptableSize(width, height))
        return Fail(ERROR_INVALID_PARAMETER);
    auto bitmap = NewBitmap(width, height, static_cast<int>(bitsPerPixel));
    if (bits && bitsPerPixel == 1)
        ReadMonochromeBits(*bitmap->surface, static_cast<const BYTE*>(bits));
    else if (bits)
        ReadColorBits(*bitmap->surface, static_cast<const BYTE*>(bits));
    return kBitmapHandles.Add(bitmap);
}

// Compatible with a memory context that still holds its monochrome default bitmap means
// monochrome, as on the platform; with any other context, 32 bpp colour.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    auto dc = LookUpDc(hdc);
    // A null hdc returns null without a last error; a non-null unknown one gets
    // ERROR_INVALID_HANDLE from LookUpDc.
    if (!dc)
        return HBITMAP();
    if (!AcceptableSize(width, height))
        return Fail(ERROR_INVALID_PARAMETER);
    return kBitmapHandles.Add(NewBitmap(width, height, dc->IsMonochrome() ? 1 : 32));
}

// 32 bpp only; a negative height is top-down, a positive one bottom-up. The pixels stay where
// *bits points for the bitmap's whole life.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset)
{
    // *bits is cleared first, so every failing path leaves the caller's pointer null.
    if (bits)
        *bits = nullptr;
    if (!info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return Fail(ERROR_INVALID_PARAMETER);
    const BITMAPINFOHEADER& header = info->bmiHeader;
    int width = header.biWidth;
    // INT32_MIN cannot be negated without overflow, so it maps to 0, which AcceptableSize refuses.
    // A height of -480 gives 480 rows top-down, and 480 gives 480 rows bottom-up.
    int height = header.biHeight == INT32_MIN ? 0 : (header.biHeight < 0 ? -header.biHeight : header.biHeight);
    // Format checks come before the size check, so an unsupported header reports
    // ERROR_NOT_SUPPORTED even when its size is also bad. A negative biWidth is refused by
    // AcceptableSize.
    if (header.biBitCount != 32 || header.biPlanes != 1 ||
        (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS) || section)
        return Fail(ERROR_NOT_SUPPORTED);
    if (!AcceptableSize(width, height))
        return Fail(ERROR_INVALID_PARAMETER);
    auto bitmap = NewBitmap(width, height, 32);
    bitmap->surface->SetBottomUp(header.biHeight > 0);
    // *bits is the surface's own memory, so writes through it change the bitmap directly.
    bitmap->dibBits = bitmap->surface->Data();
    if (bits)
        *bits = bitmap->dibBits;
    return kBitmapHandles.Add(bitmap);
}

COLORREF GetSysColor(int index)
{
    return StockObjects::SystemColor(index);
}

HBRUSH GetSysColorBrush(int index)
{
    return StockObjects::Instance().SystemColorBrush(index);
}

namespace platform {

HBITMAP CreateBitmapFromPixels(int width, int height, const DWORD* pixels)
{
    if (!AcceptableSize(width, height))
        return Fail(ERROR_INVALID_PARAMETER);
    auto bitmap = NewBitmap(width, height, 32);
    if (pixels) {
        // The input is packed at width DWORDs per row, top row first, and the top byte of each
        // pixel is masked off.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                bitmap->surface->Row(y)[x] = pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF;
        }
    }
    return kBitmapHandles.Add(bitmap);
}

Surface* SurfaceOfBitmap(HBITMAP bitmap)
{
    // The lookup's shared_ptr is released on return, so the raw pointer is valid only while the
    // bitmap stays owned elsewhere, for example by its handle table.
    auto object = LookUpBitmap(bitmap);
    return object ? object->surface.get() : nullptr;
}

}  // namespace platform
