// Filling, lines, shapes, pixels, block transfers and frames.
#include "core/LastError.h"
#include "gdi/Blitter.h"
#include "gdi/FramePainter.h"
#include "gdi/Gdi.h"
#include "gdi/GdiHandles.h"
#include "gdi/ShapePainter.h"
#include "gdi/StockObjects.h"

using namespace platform;

namespace {

// Brush values 1 to 29 stand for the system colour one below, as in a window class's
// (HBRUSH)(COLOR_WINDOW + 1); real handles are never that small.
std::shared_ptr<Brush> BrushOrSystemColor(HBRUSH brush)
{
    // Values 1 to kSystemColorCount are swapped for the stock system-colour brush one below; for
    // example, value 6 selects system colour 5. Any other value is looked up as an ordinary brush
    // handle.
    if (brush.value >= 1 && brush.value <= static_cast<DWORD>(kSystemColorCount))
        brush = StockObjects::Instance().SystemColorBrush(static_cast<int>(brush.value) - 1);
    return LookUpBrush(brush);
}

BOOL FillWith(HDC hdc, const RECT* rect, HBRUSH brush, DWORD rop)
{
    auto dc = LookUpDc(hdc);
    auto fill = BrushOrSystemColor(brush);
    if (!dc || !fill || !rect)
        return FALSE;
    // The rectangle is put through NormalizedRect and mapped from logical to device coordinates
    // before the blitter fills it with the brush and rop.
    Blitter(*dc).FillDeviceRect(dc->ToDevice(NormalizedRect(rect->left, rect->top, rect->right, rect->bottom)),
                                *fill, rop);
    return TRUE;
}

}  // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    // A null rectangle fails, but an empty one succeeds without drawing anything, so callers can
    // fill zero-sized areas without seeing an error.
    if (!rect || RectIsEmpty(*rect))
        return rect ? TRUE : FALSE;
    return FillWith(hdc, rect, brush, PATCOPY);
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    if (!rect)
        return FALSE;
    if (RectIsEmpty(*rect))
        return TRUE;
    const RECT& r = *rect;
    // There are four one-pixel strips inside the rectangle. For {0,0,10,5}: top {0,0,10,1}, bottom
    // {0,4,10,5}, left {0,0,1,5}, right {9,0,10,5}. The corners are filled twice with PATCOPY,
    // which gives the same pixels both times.
    RECT sides[] = {{r.left, r.top, r.right, r.top + 1},
                    {r.left, r.bottom - 1, r.right, r.bottom},
                    {r.left, r.top, r.left + 1, r.bottom},
                    {r.right - 1, r.top, r.right, r.bottom}};
    for (const RECT& side : sides) {
        // It stops at the first side that fails, so sides already drawn stay drawn.
        if (!FillWith(hdc, &side, brush, PATCOPY))
            return FALSE;
    }
    return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* rect)
{
    if (!rect)
        return FALSE;
    // The corners are turned into a width and height for PatBlt. DSTINVERT uses only the
    // destination, so no brush is involved.
    return PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return FALSE;
    ShapePainter(*dc).Rectangle(RECT{left, top, right, bottom});
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return FALSE;
    ShapePainter(*dc).RoundRectangle(RECT{left, top, right, bottom}, width, height);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return FALSE;
    ShapePainter(*dc).Ellipse(RECT{left, top, right, bottom});
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->State().position;
    // This only moves the current position and draws nothing; the old position goes out through
    // previous when one is given.
    dc->State().position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return FALSE;
    // The line runs from the current position, which then moves to the end point, so consecutive
    // LineTo calls draw a connected path.
    ShapePainter(*dc).Line(dc->State().position, POINT{x, y});
    dc->State().position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    auto dc = LookUpDc(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    ShapePainter painter(*dc);
    // count points give count minus one segments, e.g. 3 points give 2. Unlike LineTo, this
    // neither uses nor updates the current position.
    for (int i = 1; i < count; ++i)
        painter.Line(points[i - 1], points[i]);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    auto dc = LookUpDc(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    ShapePainter(*dc).Polygon(points, count);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return CLR_INVALID;
    Canvas canvas = dc->MakeCanvas();
    POINT at = dc->ToDevice(x, y);
    // A point outside the canvas's visible area returns CLR_INVALID. Otherwise the result is read
    // back from the canvas, so it is the colour as stored after conversion to a pixel and back.
    if (!canvas.Visible(at.x, at.y))
        return CLR_INVALID;
    canvas.Put(at.x, at.y, PixelFromColor(color));
    return ColorFromPixel(canvas.Get(at.x, at.y));
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return CLR_INVALID;
    POINT at = dc->ToDevice(x, y);
    if (!dc->EffectiveClip().Contains(at.x, at.y))
        return CLR_INVALID;
    // The top byte of the stored pixel is masked off before conversion. Only points within the
    // effective clip are read.
    return ColorFromPixel(dc->Target()->Pixel(at.x, at.y) & 0xFFFFFF);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return FALSE;
    return Blitter(*dc).PatternBlit(x, y, width, height, rop) ? TRUE : FALSE;
}

namespace {

BOOL Transfer(HDC dest, HDC source, BlitRequest request)
{
    auto destination = LookUpDc(dest);
    if (!destination)
        return FALSE;
    std::shared_ptr<DeviceContext> from;
    // A null source handle is allowed and leaves request.source null; a non-null handle that is
    // not a known context fails the whole call.
    if (source) {
        from = LookUpDc(source);
        if (!from)
            return FALSE;
    }
    request.source = from.get();
    return Blitter(*destination).Blit(request) ? TRUE : FALSE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    BlitRequest request;
    // These RECTs hold x, y, width and height, not right and bottom.
    request.destination = RECT{x, y, width, height};
    // The source area takes the destination's width and height, so BitBlt never scales.
    request.sourceArea = RECT{sourceX, sourceY, width, height};
    request.rop = rop;
    return Transfer(dest, source, request);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop)
{
    BlitRequest request;
    request.destination = RECT{x, y, width, height};
    request.sourceArea = RECT{sourceX, sourceY, sourceWidth, sourceHeight};
    request.rop = rop;
    return Transfer(dest, source, request);
}

// Where the monochrome mask is white the foreground operation (the low three bytes of rop)
// applies, where it is black the background one (the high byte); no mask is a plain BitBlt.
BOOL MaskBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, HBITMAP mask,
             int maskX, int maskY, DWORD rop)
{
    std::shared_ptr<Bitmap> maskBitmap;
    if (mask) {
        maskBitmap = LookUpBitmap(mask);
        // Only a monochrome bitmap can serve as a mask; any other handle fails before any drawing.
        if (!maskBitmap || !maskBitmap->IsMonochrome())
            return FALSE;
    }
    BlitRequest request;
    request.destination = RECT{x, y, width, height};
    request.sourceArea = RECT{sourceX, sourceY, width, height};
    // Without a mask, the high byte is dropped so that only the foreground operation applies; for
    // example, 0xAACC0020 becomes 0x00CC0020.
    request.rop = maskBitmap ? rop : (rop & 0x00FFFFFF);
    request.mask = maskBitmap.get();
    request.maskOrigin = POINT{maskX, maskY};
    return Transfer(dest, source, request);
}

BOOL TransparentImage(HDC dest, int x, int y, int width, int height, HANDLE source, int sourceX, int sourceY,
                      int sourceWidth, int sourceHeight, COLORREF transparent)
{
    auto destination = LookUpDc(dest);
    if (!destination)
        return FALSE;
    // The handle is tried first as a device context, and only then as a bitmap.
    std::shared_ptr<DeviceContext> from = kDcHandles.Get(HDC(source));
    if (!from) {
        // The source may be a bitmap, read through a context of its own.
        if (!kBitmapHandles.IsValid(HBITMAP(source))) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // This temporary memory context exists only to read the bitmap; it is released when from
        // goes out of scope after the blit.
        from = DeviceContext::CreateMemory();
        from->Select(HBITMAP(source));
    }
    BlitRequest request;
    request.destination = RECT{x, y, width, height};
    request.source = from.get();
    request.sourceArea = RECT{sourceX, sourceY, sourceWidth, sourceHeight};
    request.rop = SRCCOPY;
    request.transparentPixel = PixelFromColor(transparent);
    return Blitter(*destination).Blit(request) ? TRUE : FALSE;
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, UINT transparent)
{
    // A null source fails here without setting the last error, whereas an unknown non-null handle
    // reaching TransparentImage sets ERROR_INVALID_HANDLE.
    if (!source)
        return FALSE;
    return TransparentImage(dest, x, y, width, height, HANDLE(source), sourceX, sourceY, sourceWidth, sourceHeight,
                            transparent);
}

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags)
{
    auto dc = LookUpDc(hdc);
    if (!dc || !rect)
        return FALSE;
    // The result is whatever the frame painter reports for these edge and flag values.
    return FramePainter(*dc).Edge(*rect, edge, flags) ? TRUE : FALSE;
}

BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state)
{
    auto dc = LookUpDc(hdc);
    if (!dc || !rect)
        return FALSE;
    return FramePainter(*dc).FrameControl(*rect, type, state) ? TRUE : FALSE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect)
{
    auto dc = LookUpDc(hdc);
    if (!dc || !rect)
        return FALSE;
    FramePainter(*dc).FocusRect(*rect);
    return TRUE;
}
