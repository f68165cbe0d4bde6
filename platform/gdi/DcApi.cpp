// Device contexts: creation, state, coordinates and clipping.
#include "core/LastError.h"
#include "gdi/DeviceContext.h"
#include "gdi/Gdi.h"
#include "gdi/GdiHandles.h"
#include "gdi/StockObjects.h"

namespace platform {

namespace {

// The screen size that GetDeviceCaps reports for memory contexts and for contexts without a
// surface. SetScreenSize replaces it.
int gScreenWidth = 240;
int gScreenHeight = 320;

template <class Object, class Handle>
std::shared_ptr<Object> LookUp(const TypedHandles<Object, Handle>& table, Handle handle)
{
    // A failed lookup records ERROR_INVALID_HANDLE and still returns the null pointer, which each
    // caller must check.
    std::shared_ptr<Object> object = table.Get(handle);
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

}  // namespace

std::shared_ptr<DeviceContext> LookUpDc(HDC hdc)
{
    return LookUp(kDcHandles, hdc);
}
std::shared_ptr<Font> LookUpFont(HFONT font)
{
    return LookUp(kFontHandles, font);
}
std::shared_ptr<Brush> LookUpBrush(HBRUSH brush)
{
    return LookUp(kBrushHandles, brush);
}
std::shared_ptr<Pen> LookUpPen(HPEN pen)
{
    return LookUp(kPenHandles, pen);
}
std::shared_ptr<Bitmap> LookUpBitmap(HBITMAP bitmap)
{
    return LookUp(kBitmapHandles, bitmap);
}
std::shared_ptr<Region> LookUpRegion(HRGN region)
{
    return LookUp(kRegionHandles, region);
}

HDC CreateSurfaceDC(Surface* surface, POINT origin, const RECT& clip)
{
    if (!surface) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HDC();
    }
    // The surface is stored as a raw pointer, so it has to stay valid while the handle is in use.
    // The given clip becomes the system clip.
    return kDcHandles.Add(DeviceContext::CreateOnSurface(surface, origin, clip));
}

BOOL ReleaseSurfaceDC(HDC hdc)
{
    // Surface contexts are freed like memory contexts, by removing their handle from the table.
    return DeleteDC(hdc);
}

BOOL SetSurfaceDCClip(HDC hdc, const RECT* rects, int count)
{
    auto dc = LookUpDc(hdc);
    // Memory contexts are refused. A positive count with null rects is rejected, while a count of
    // 0 sets an empty system clip, which hides every pixel.
    if (!dc || dc->IsMemory() || count < 0 || (count > 0 && !rects))
        return FALSE;
    dc->SetSystemClip(rects, count);
    return TRUE;
}

BOOL SetSurfaceDCOrigin(HDC hdc, POINT origin)
{
    auto dc = LookUpDc(hdc);
    if (!dc || dc->IsMemory())
        return FALSE;
    // The new origin moves every later logical-to-device mapping of this context.
    dc->SetOrigin(origin);
    return TRUE;
}

BOOL SetSurfaceDCTextSink(HDC hdc, DrawnTextSink sink)
{
    auto dc = LookUpDc(hdc);
    if (!dc || dc->IsMemory())
        return FALSE;
    // The sink then receives the events that ReportText sends for text drawn inside the effective
    // clip.
    dc->SetTextSink(std::move(sink));
    return TRUE;
}

Surface* SurfaceOfDC(HDC hdc)
{
    auto dc = LookUpDc(hdc);
    // For a memory context, this is the selected bitmap's surface, or null when none is selected.
    return dc ? dc->Target() : nullptr;
}

void SetScreenSize(int width, int height)
{
    // The values are stored as given, without any range check.
    gScreenWidth = width;
    gScreenHeight = height;
}

int ScreenWidthForCaps()
{
    return gScreenWidth;
}

int ScreenHeightForCaps()
{
    return gScreenHeight;
}

}  // namespace platform

using namespace platform;

HDC CreateCompatibleDC(HDC hdc)
{
    // A non-null hdc only has to exist; nothing is copied from it. A null hdc is accepted too.
    if (hdc && !LookUpDc(hdc))
        return HDC();
    // SelectDefaults gives the new memory context the default bitmap, so it has a target from the
    // start.
    return kDcHandles.Add(DeviceContext::CreateMemory());
}

BOOL DeleteDC(HDC hdc)
{
    // Removing the table entry drops only the table's reference. A context still held through
    // another shared_ptr lives until that holder lets go.
    if (!kDcHandles.Remove(hdc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

int SaveDC(HDC hdc)
{
    auto dc = LookUpDc(hdc);
    // Returns the new save depth, 1 after the first save, or 0 for an unknown handle.
    return dc ? dc->Save() : 0;
}

BOOL RestoreDC(HDC hdc, int savedDC)
{
    auto dc = LookUpDc(hdc);
    return dc && dc->Restore(savedDC) ? TRUE : FALSE;
}

int GetDeviceCaps(HDC hdc, int index)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return 0;
    Surface* target = dc->Target();
    bool monochrome = dc->IsMonochrome();
    switch (index) {
    case DRIVERVERSION:
        return 0x0100;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZRES:
        // Memory contexts and contexts without a surface report the screen size rather than the
        // size of any bitmap.
        return dc->IsMemory() || !target ? ScreenWidthForCaps() : target->Width();
    case VERTRES:
        return dc->IsMemory() || !target ? ScreenHeightForCaps() : target->Height();
    case HORZSIZE:
        // Millimetres at 96 pixels per inch: pixels * 25.4 / 96, written in integers as * 254 /
        // 960. For example, 240 pixels gives 63.
        return (dc->IsMemory() || !target ? ScreenWidthForCaps() : target->Width()) * 254 / 960;
    case VERTSIZE:
        return (dc->IsMemory() || !target ? ScreenHeightForCaps() : target->Height()) * 254 / 960;
    case BITSPIXEL:
        // Only a monochrome bitmap selected into a memory context reports 1 bit; every other
        // context reports 32.
        return monochrome ? 1 : 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return monochrome ? 2 : -1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMFONTS:
    case SIZEPALETTE:
        return 0;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    default:
        return 0;
    }
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return HGDIOBJ();
    // Select returns null both for a handle found in no table and for a bitmap offered to a
    // surface context. Both cases are reported as an invalid handle.
    HGDIOBJ previous = dc->Select(object);
    if (!previous)
        SetLastError(ERROR_INVALID_HANDLE);
    return previous;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return HGDIOBJ();
    const DcState& state = dc->State();
    switch (type) {
    case OBJ_FONT:
        // The stored handle is returned as it is, without checking that it still resolves.
        return state.font;
    case OBJ_BRUSH:
        return state.brush;
    case OBJ_PEN:
        return state.pen;
    case OBJ_BITMAP:
        return state.bitmap;
    default:
        return HGDIOBJ();
    }
}

namespace {

// Sets one field of the context's state and returns the old value, or fail for a bad handle.
template <class Value, class Field>
Value Exchange(HDC hdc, Field DcState::*field, Value value, Value fail)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return fail;
    // The old value is read before the write so that it can be returned; on a bad handle nothing
    // changes.
    Value previous = static_cast<Value>(dc->State().*field);
    dc->State().*field = value;
    return previous;
}

template <class Value, class Field>
Value Read(HDC hdc, Field DcState::*field, Value fail)
{
    auto dc = LookUpDc(hdc);
    return dc ? static_cast<Value>(dc->State().*field) : fail;
}

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    // Only the low 24 bits are kept, so a high byte in the colour value is dropped before storing.
    return Exchange<COLORREF>(hdc, &DcState::textColor, color & 0xFFFFFF, CLR_INVALID);
}

COLORREF GetTextColor(HDC hdc)
{
    return Read<COLORREF>(hdc, &DcState::textColor, CLR_INVALID);
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    return Exchange<COLORREF>(hdc, &DcState::backgroundColor, color & 0xFFFFFF, CLR_INVALID);
}

COLORREF GetBkColor(HDC hdc)
{
    return Read<COLORREF>(hdc, &DcState::backgroundColor, CLR_INVALID);
}

int SetBkMode(HDC hdc, int mode)
{
    // An invalid mode is rejected before the handle is looked up, so the error code differs from
    // that of a bad handle.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Exchange<int>(hdc, &DcState::backgroundMode, mode, 0);
}

int GetBkMode(HDC hdc)
{
    return Read<int>(hdc, &DcState::backgroundMode, 0);
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    return Exchange<UINT>(hdc, &DcState::textAlign, align, GDI_ERROR);
}

UINT GetTextAlign(HDC hdc)
{
    return Read<UINT>(hdc, &DcState::textAlign, GDI_ERROR);
}

int SetROP2(HDC hdc, int mode)
{
    // The mode must lie in the R2_BLACK to R2_WHITE range, inclusive.
    if (mode < R2_BLACK || mode > R2_WHITE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Exchange<int>(hdc, &DcState::rop2, mode, 0);
}

int GetROP2(HDC hdc)
{
    return Read<int>(hdc, &DcState::rop2, 0);
}

int SetStretchBltMode(HDC hdc, int mode)
{
    // The mode must lie in the BLACKONWHITE to HALFTONE range, inclusive.
    if (mode < BLACKONWHITE || mode > HALFTONE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Exchange<int>(hdc, &DcState::stretchMode, mode, 0);
}

int GetStretchBltMode(HDC hdc)
{
    return Read<int>(hdc, &DcState::stretchMode, 0);
}

namespace {

BOOL SetOrigin(HDC hdc, POINT DcState::*field, POINT value, LPPOINT previous)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return FALSE;
    // The previous origin is written only when the caller gives somewhere to put it.
    if (previous)
        *previous = dc->State().*field;
    dc->State().*field = value;
    return TRUE;
}

BOOL GetOrigin(HDC hdc, POINT DcState::*field, LPPOINT origin)
{
    auto dc = LookUpDc(hdc);
    // A null output pointer fails the call, like an unknown handle does.
    if (!dc || !origin)
        return FALSE;
    *origin = dc->State().*field;
    return TRUE;
}

}  // namespace

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    return SetOrigin(hdc, &DcState::viewportOrigin, POINT{x, y}, previous);
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin)
{
    return GetOrigin(hdc, &DcState::viewportOrigin, origin);
}

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous)
{
    POINT origin{};
    // Reading first makes an unknown handle fail before anything is written. The new origin is the
    // current one plus the offset.
    if (!GetViewportOrgEx(hdc, &origin))
        return FALSE;
    return SetViewportOrgEx(hdc, origin.x + dx, origin.y + dy, previous);
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    return SetOrigin(hdc, &DcState::windowOrigin, POINT{x, y}, previous);
}

BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin)
{
    return GetOrigin(hdc, &DcState::windowOrigin, origin);
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    return SetOrigin(hdc, &DcState::brushOrigin, POINT{x, y}, previous);
}

namespace {

// The program's clip, starting from the whole of what the system lets it draw on.
ClipRegion& ProgramClip(DeviceContext& dc)
{
    // On first use, the program clip is copied from the current system clip, so intersecting or
    // excluding starts from the visible area rather than from nothing. It is a snapshot;
    // EffectiveClip still intersects it with the live system clip.
    DcState& state = dc.State();
    if (!state.hasProgramClip) {
        state.programClip = dc.SystemClip();
        state.hasProgramClip = true;
    }
    return state.programClip;
}

}  // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return ERROR;
    // The logical rectangle is normalized and moved to device coordinates before intersecting. The
    // returned kind describes the effective clip, so the system clip counts as well.
    ProgramClip(*dc).Intersect(dc->ToDevice(NormalizedRect(left, top, right, bottom)));
    return dc->EffectiveClip().Complexity();
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return ERROR;
    // Excluding can split the program clip into several parts, which makes the result complex.
    ProgramClip(*dc).Subtract(dc->ToDevice(NormalizedRect(left, top, right, bottom)));
    return dc->EffectiveClip().Complexity();
}

// A null region removes the program's clip; a region is given in device coordinates of the
// context (its logical origin is not applied, as on the platform).
int SelectClipRgn(HDC hdc, HRGN region)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return ERROR;
    if (!region) {
        // Clearing the flag makes EffectiveClip fall back to the system clip alone.
        dc->State().hasProgramClip = false;
        dc->State().programClip.Clear();
        return dc->EffectiveClip().Complexity();
    }
    auto object = LookUpRegion(region);
    if (!object)
        return ERROR;
    ClipRegion area = object->area;
    POINT origin = dc->ToDevice(0, 0);
    // This shift equals the context's own origin. ToDevice(0,0) is viewport minus window plus
    // origin, and the viewport and window terms cancel. For example, an origin of (10,20) moves a
    // region at (0,0) to (10,20).
    POINT logicalShift = POINT{origin.x - dc->State().viewportOrigin.x + dc->State().windowOrigin.x,
                               origin.y - dc->State().viewportOrigin.y + dc->State().windowOrigin.y};
    area.Offset(logicalShift.x, logicalShift.y);
    // The region is copied into the state, so later changes to the region object do not reach this
    // clip.
    dc->State().programClip = area;
    dc->State().hasProgramClip = true;
    return dc->EffectiveClip().Complexity();
}

int GetClipBox(HDC hdc, LPRECT rect)
{
    auto dc = LookUpDc(hdc);
    if (!dc || !rect)
        return ERROR;
    // The box is the bounds of the effective clip converted back to logical coordinates; an empty
    // clip yields all zeros.
    ClipRegion clip = dc->EffectiveClip();
    RECT bounds = clip.Bounds();
    POINT topLeft = dc->ToLogical(bounds.left, bounds.top);
    POINT bottomRight = dc->ToLogical(bounds.right, bounds.bottom);
    *rect = clip.IsEmpty() ? RECT{0, 0, 0, 0} : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    return clip.Complexity();
}

BOOL RectVisible(HDC hdc, const RECT* rect)
{
    auto dc = LookUpDc(hdc);
    if (!dc || !rect)
        return FALSE;
    // The rectangle counts as visible when any of its pixels falls inside the effective clip.
    return dc->EffectiveClip().Touches(dc->ToDevice(NormalizedRect(rect->left, rect->top, rect->right, rect->bottom)));
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    auto dc = LookUpDc(hdc);
    if (!dc)
        return FALSE;
    // The point is tested in device coordinates against the same clip that drawing uses.
    POINT at = dc->ToDevice(x, y);
    return dc->EffectiveClip().Contains(at.x, at.y);
}
