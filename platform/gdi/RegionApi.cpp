// Regions as lists of rectangles.
#include "core/LastError.h"
#include "gdi/Blitter.h"
#include "gdi/Gdi.h"
#include "gdi/GdiHandles.h"

using namespace platform;

// Makes a new region holding one rectangle and returns the handle that kRegionHandles gives it;
// the other calls reach the object again through LookUpRegion.
HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto region = std::make_shared<Region>();
    region->area.Set(NormalizedRect(left, top, right, bottom));
    return kRegionHandles.Add(region);
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    // A null rectangle pointer gives a default-constructed handle and makes no region.
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : HRGN();
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    auto object = LookUpRegion(region);
    if (!object)
        return FALSE;
    object->area.Set(NormalizedRect(left, top, right, bottom));
    return TRUE;
}

int CombineRgn(HRGN target, HRGN source1, HRGN source2, int mode)
{
    auto result = LookUpRegion(target);
    auto first = LookUpRegion(source1);
    if (!result || !first)
        return ERROR;
    // The result is built in a local copy and stored only at the end, so target may be the same
    // handle as either source; RGN_XOR still reads both sources after part of the work is done.
    ClipRegion area = first->area;
    // RGN_COPY never looks up source2, so that handle may be anything.
    if (mode != RGN_COPY) {
        auto second = LookUpRegion(source2);
        if (!second)
            return ERROR;
        switch (mode) {
        case RGN_AND:
            area.Intersect(second->area);
            break;
        case RGN_OR:
            area.Unite(second->area);
            break;
        case RGN_DIFF:
            area.Subtract(second->area);
            break;
        // XOR is built as first minus second, united with second minus first.
        case RGN_XOR: {
            ClipRegion other = second->area;
            other.Subtract(first->area);
            area.Subtract(second->area);
            area.Unite(other);
            break;
        }
        // An unknown mode sets ERROR_INVALID_PARAMETER and leaves target unchanged, while a
        // missing handle returns ERROR without setting the last error.
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return ERROR;
        }
    }
    result->area = area;
    return result->area.Complexity();
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    auto object = LookUpRegion(region);
    if (!object)
        return ERROR;
    object->area.Offset(dx, dy);
    return object->area.Complexity();
}

int GetRgnBox(HRGN region, LPRECT rect)
{
    auto object = LookUpRegion(region);
    if (!object || !rect)
        return ERROR;
    *rect = object->area.Bounds();
    return object->area.Complexity();
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    auto object = LookUpRegion(region);
    return object && object->area.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect)
{
    auto object = LookUpRegion(region);
    if (!object || !rect)
        return FALSE;
    return object->area.Touches(NormalizedRect(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    auto first = LookUpRegion(a);
    auto second = LookUpRegion(b);
    // Two missing handles compare as unequal.
    return first && second && first->area == second->area ? TRUE : FALSE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush)
{
    auto dc = LookUpDc(hdc);
    auto object = LookUpRegion(region);
    auto fill = LookUpBrush(brush);
    if (!dc || !object || !fill)
        return FALSE;
    Blitter blitter(*dc);
    // Each rectangle of the region is mapped from logical to device coordinates on its own and
    // filled with the brush by the ternary operation PATCOPY.
    for (const RECT& part : object->area.Rects())
        blitter.FillDeviceRect(dc->ToDevice(part), *fill, PATCOPY);
    return TRUE;
}
