// Painting with platform_gdi: BeginPaint, EndPaint, GetDC, GetWindowDC, ReleaseDC,
// ScrollWindowEx, the default background, window frames, captions and scroll bars.
//
// Device contexts draw straight into the display's screen surface, clipped to the part of
// the window that can be seen (children and the windows above excluded); what they
// touched is marked on the display for the next Present.
//
// Not supported: CS_PARENTDC, CS_OWNDC (every DC is a fresh one), ScrollWindowEx's update
// region (only its rectangle is reported).
#include "user/Painting.h"

#include "gdi/Gdi.h"
#include "user/Caret.h"
#include "user/DisplayLink.h"
#include "user/Focus.h"
#include "user/PaintApi.h"
#include "user/PaintState.h"
#include "user/PaintedText.h"
#include "user/SystemMetrics.h"
#include "user/WindowClass.h"
#include "user/WindowTree.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace platform {

namespace {

// Each device context handed out is recorded under its value, so FreeDC and ReleaseDC recognise
// their own contexts and know which screen area to present.
struct HandedOut {
    HWND hwnd;
    RECT bounds;  // screen coordinates, for the display
};

std::map<DWORD, HandedOut>& DCs()
{
    // The map is allocated and never deleted, so it is still there for any call made while statics
    // are being destroyed.
    static auto* dcs = new std::map<DWORD, HandedOut>;
    return *dcs;
}

// A device context over the screen with its origin at origin and drawing only inside region;
// clientOnly: it draws in the window's client area (not its frame).
HDC MakeDC(HWND hwnd, POINT origin, const platform::ClipRegion& region, bool clientOnly)
{
    // Without a display surface no context can be made, and callers get a null HDC.
    Surface* screen = DisplayLink::Screen();
    if (!screen)
        return HDC();
    RECT bounds = region.Bounds();
    HDC hdc = CreateSurfaceDC(screen, origin, bounds);
    if (!hdc)
        return HDC();
    const auto& rects = region.Rects();
    SetSurfaceDCClip(hdc, rects.data(), static_cast<int>(rects.size()));
    // The bounds kept are those of the whole clip region, not of what is actually drawn, and they
    // are what FreeDC marks on the display.
    DCs()[hdc.value] = HandedOut{hwnd, bounds};
    PaintedText::Attach(hdc, hwnd, clientOnly);
    return hdc;
}

void FreeDC(HDC hdc)
{
    auto it = DCs().find(hdc.value);
    // A context not in the map is ignored, so freeing the same one twice does nothing the second
    // time.
    if (it == DCs().end())
        return;
    if (!IsRectEmpty(&it->second.bounds))
        DisplayLink::Invalidate(it->second.bounds);
    DCs().erase(it);
    ReleaseSurfaceDC(hdc);
}

// The client DC clipped to the update area as well.
HDC MakePaintDC(Window& window, const RECT& update)
{
    // The visible client region is cut to the update area moved to the screen: with client origin
    // (10,30), update {0,0,50,20} becomes {10,30,60,50}.
    platform::ClipRegion region = PaintState::VisibleRegion(window, true);
    POINT origin = window.ClientOrigin();
    RECT screenUpdate = update;
    OffsetRect(&screenUpdate, origin.x, origin.y);
    region.Intersect(screenUpdate);
    return MakeDC(window.handle, origin, region, true);
}

HBRUSH BrushOf(HBRUSH brush)
{
    // Classes give a system colour as its index plus one in place of a brush.
    if (brush.value > 0 && brush.value <= static_cast<DWORD>(kSystemColorCount))
        return GetSysColorBrush(static_cast<int>(brush.value) - 1);
    return brush;
}

void Fill(HDC hdc, const RECT& rect, int color)
{
    FillRect(hdc, &rect, GetSysColorBrush(color));
}

// The track: the scroll-bar colour where it differs from the face, else the classic
// checkerboard of light and face, so the raised face-coloured thumb stands out from it.
HBRUSH TrackBrush()
{
    // When the colours are equal, a 2x2 pattern of light and face pixels on the diagonals is built
    // once and reused on later calls.
    if (GetSysColor(COLOR_SCROLLBAR) != GetSysColor(COLOR_3DFACE))
        return GetSysColorBrush(COLOR_SCROLLBAR);
    static HBRUSH dither = [] {
        DWORD light = PixelFromColor(GetSysColor(COLOR_3DHILIGHT));
        DWORD face = PixelFromColor(GetSysColor(COLOR_3DFACE));
        const DWORD bits[4] = {light, face, face, light};
        HBITMAP pattern = CreateBitmap(2, 2, 1, 32, bits);
        HBRUSH brush = CreatePatternBrush(pattern);
        DeleteObject(pattern);
        return brush;
    }();
    return dither;
}

void DrawArrowButton(HDC hdc, RECT rect, UINT kind, bool enabled, bool pressed)
{
    DrawFrameControl(hdc, &rect, DFC_SCROLL, kind | (enabled ? 0 : DFCS_INACTIVE) | (pressed ? DFCS_PUSHED : 0));
}

void DrawBar(HDC hdc, const RECT& rect, const ScrollBar& bar, bool vertical)
{
    if (IsRectEmpty(&rect))
        return;
    // Length runs along the bar and thickness across it; thickness is capped at half the length so
    // the arrow buttons never overlap, e.g. a bar 30 long and 16 thick gets 15-pixel arrows and an
    // empty track. GeometryOf in NonClient uses the same cap, so hit tests match the drawing.
    int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    int thickness = vertical ? rect.right - rect.left : rect.bottom - rect.top;
    thickness = std::min(thickness, length / 2);
    // Both arrows are drawn inactive when the bar cannot scroll.
    bool enabled = bar.IsScrollable();
    RECT first = rect;
    RECT last = rect;
    if (vertical) {
        first.bottom = rect.top + thickness;
        last.top = rect.bottom - thickness;
    } else {
        first.right = rect.left + thickness;
        last.left = rect.right - thickness;
    }
    DrawArrowButton(hdc, first, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, enabled, false);
    DrawArrowButton(hdc, last, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, enabled, false);
    RECT track = rect;
    if (vertical) {
        track.top = first.bottom;
        track.bottom = last.top;
    } else {
        track.left = first.right;
        track.right = last.left;
    }
    FillRect(hdc, &track, TrackBrush());
    int start;
    int size;
    // During a thumb drag the thumb is drawn at the dragged position on a copy, leaving the bar's
    // own position for the window to set.
    ScrollBar shown = bar;
    if (bar.tracking)
        shown.position = bar.trackPosition;
    shown.ThumbSpan(length, thickness, &start, &size);
    // A span of zero or less draws no thumb, only the arrows and the track.
    if (size <= 0)
        return;
    RECT thumb = rect;
    if (vertical) {
        thumb.top = rect.top + start;
        thumb.bottom = thumb.top + size;
    } else {
        thumb.left = rect.left + start;
        thumb.right = thumb.left + size;
    }
    Fill(hdc, thumb, COLOR_BTNFACE);
    DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT);
}

void DrawCaption(HDC hdc, const Window& window, const RECT& caption)
{
    bool active = Focus::ActiveWindow() == window.handle;
    Fill(hdc, caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    RECT text = caption;
    text.left += 4;
    if (window.style & WS_SYSMENU) {
        // The close button is a square of caption height at the right, inset by 2: caption
        // {0,0,200,18} gives {184,2,198,16} and the title text ends at 182.
        RECT close{caption.right - (caption.bottom - caption.top), caption.top, caption.right, caption.bottom};
        InflateRect(&close, -2, -2);
        DrawFrameControl(hdc, &close, DFC_CAPTION, DFCS_CAPTIONCLOSE);
        text.right = close.left - 2;
    }
    if (window.exStyle & WS_EX_CAPTIONOKBTN) {
        // The OK button is twice the caption height wide and ends 2 pixels before the text's right
        // edge: with text.right 182 and height 18 it spans {146,2,180,16}, and the title then ends
        // at 144.
        RECT ok{text.right - 2 * (caption.bottom - caption.top), caption.top + 2, text.right - 2, caption.bottom - 2};
        DrawFrameControl(hdc, &ok, DFC_BUTTON, DFCS_BUTTONPUSH);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(hdc, u"OK", -1, &ok, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        text.right = ok.left - 2;
    }
    // The caption's font is selected only for the title and the previous one restored, since the
    // context is shared with the rest of the frame.
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextW(hdc, window.text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(hdc, oldFont);
}

}  // namespace

void Painting::PaintDesktop(Window& desktop)
{
    // Only what visible top-level windows leave uncovered is filled, so their contents are not
    // painted over.
    platform::ClipRegion region(desktop.rect);
    for (HWND hwnd : desktop.children) {
        auto top = Window::Get(hwnd);
        if (top && top->IsVisible())
            region.Subtract(top->rect);
    }
    if (region.IsEmpty())
        return;
    HDC hdc = MakeDC(desktop.handle, POINT{0, 0}, region, true);
    Fill(hdc, desktop.rect, COLOR_BACKGROUND);
    FreeDC(hdc);
}

void Painting::DrawFrame(Window& window)
{
    FrameLayout layout = window.Layout();
    // The client rectangle is removed from the window's visible region, so frame drawing never
    // touches client pixels.
    platform::ClipRegion region = PaintState::VisibleRegion(window, false);
    RECT screen = window.ScreenRect();
    RECT client = layout.client;
    OffsetRect(&client, screen.left, screen.top);
    region.Subtract(client);
    if (region.IsEmpty())
        return;
    HDC hdc = MakeDC(window.handle, POINT{screen.left, screen.top}, region, false);
    RECT outer{0, 0, window.Width(), window.Height()};
    // A frame exactly kBorderSize thick is a single line; a thicker one is first filled with the
    // face colour and then outlined.
    if (layout.frame == kBorderSize) {
        FrameRect(hdc, &outer, GetSysColorBrush(COLOR_WINDOWFRAME));
    } else if (layout.frame > 0) {
        Fill(hdc, outer, COLOR_BTNFACE);
        FrameRect(hdc, &outer, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    if (!IsRectEmpty(&layout.caption))
        DrawCaption(hdc, window, layout.caption);
    // The sunken edge encloses the client area together with any scroll bars, drawn just outside
    // them; kEdgeSize gives the full sunken edge, other widths only its outer part.
    if (layout.edge > 0) {
        RECT edge = layout.client;
        if (!IsRectEmpty(&layout.verticalBar))
            edge.right = layout.verticalBar.right;
        if (!IsRectEmpty(&layout.horizontalBar))
            edge.bottom = layout.horizontalBar.bottom;
        InflateRect(&edge, layout.edge, layout.edge);
        DrawEdge(hdc, &edge, layout.edge == kEdgeSize ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
    }
    DrawBar(hdc, layout.verticalBar, window.verticalBar, true);
    DrawBar(hdc, layout.horizontalBar, window.horizontalBar, false);
    if (!IsRectEmpty(&layout.corner))
        Fill(hdc, layout.corner, COLOR_BTNFACE);
    FreeDC(hdc);
}

void Painting::DrawScrollBar(HDC hdc, const RECT& rect, const ScrollBar& bar, bool vertical)
{
    DrawBar(hdc, rect, bar, vertical);
}

bool Painting::FillBackground(Window& window, HDC hdc)
{
    // A class with no background and no colour index leaves the area undrawn and reports false.
    HBRUSH brush = BrushOf(window.windowClass->background);
    if (!brush || !hdc)
        return false;
    RECT client = window.ClientRect();
    FillRect(hdc, &client, brush);
    return true;
}

void Painting::Erase(Window& window)
{
    // The erase context is clipped to the pending update area and passed as WM_ERASEBKGND's
    // wParam.
    HDC hdc = MakePaintDC(window, window.updateRect);
    SendMessageW(window.handle, WM_ERASEBKGND, static_cast<WPARAM>(hdc.value), 0);
    FreeDC(hdc);
}

}  // namespace platform

using namespace platform;

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    auto window = Window::Get(hwnd);
    if (!window || !paint)
        return HDC();
    *paint = PAINTSTRUCT{};
    Caret::PaintBegins(hwnd);
    // A pending frame is drawn before the client area, so the caption and bars are current when
    // the procedure draws.
    if (window->needsFramePaint) {
        window->needsFramePaint = false;
        Painting::DrawFrame(*window);
    }
    // The update area is read before Validate clears it; any invalidation made during the paint
    // then starts a fresh pending area.
    RECT update = window->needsPaint ? window->updateRect : RECT{0, 0, 0, 0};
    bool erase = window->needsErase;
    PaintState::Validate(*window, nullptr);
    // Texts in the area are forgotten before the procedure draws them again.
    PaintedText::PaintBegins(*window, update);
    HDC hdc = MakePaintDC(*window, update);
    // While inPaint is set, NextToPaint and UpdateWindow skip this window.
    window->inPaint = true;
    paint->hdc = hdc;
    paint->rcPaint = update;
    // WM_ERASEBKGND is sent only when an erase was pending, because the && stops first; fErase is
    // then true if the procedure left it undone by returning 0.
    paint->fErase = erase && !SendMessageW(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(hdc.value), 0);
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    // EndPaint always returns TRUE, even for an unknown window or a null context.
    if (auto window = Window::Get(hwnd))
        window->inPaint = false;
    if (paint && paint->hdc)
        FreeDC(paint->hdc);
    Caret::PaintEnds(hwnd);
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    if (!hwnd) {
        auto desktop = Window::Get(Window::Desktop());
        // The desktop context covers the whole desktop rectangle without excluding the windows on
        // it.
        return MakeDC(desktop->handle, POINT{0, 0}, platform::ClipRegion(desktop->rect), true);
    }
    auto window = Window::Get(hwnd);
    if (!window)
        return HDC();
    // Client coordinates start at the client origin, and drawing is clipped to the visible part of
    // the client area.
    return MakeDC(hwnd, window->ClientOrigin(), PaintState::VisibleRegion(*window, true), true);
}

HDC GetWindowDC(HWND hwnd)
{
    if (!hwnd)
        return GetDC(hwnd);
    auto window = Window::Get(hwnd);
    if (!window)
        return HDC();
    RECT screen = window->ScreenRect();
    // Window coordinates start at the window's top-left corner, so frame and client can both be
    // drawn.
    return MakeDC(hwnd, POINT{screen.left, screen.top}, PaintState::VisibleRegion(*window, false), false);
}

int ReleaseDC(HWND, HDC hdc)
{
    // The window argument is ignored; the result is 1 for a context this code handed out and 0
    // otherwise.
    if (DCs().find(hdc.value) == DCs().end())
        return 0;
    FreeDC(hdc);
    return 1;
}

namespace {

// Moves the pixels of a screen rectangle by dx, dy, inside that rectangle.
void MovePixels(Surface& screen, const RECT& area, int dx, int dy)
{
    // The target is the area shifted by dx, dy and cut back to the area and the screen: area
    // {0,0,100,100} with dy 10 gives {0,10,100,100}, and row y is copied from row y-10.
    RECT target = area;
    OffsetRect(&target, dx, dy);
    RECT bounds{0, 0, screen.Width(), screen.Height()};
    IntersectRect(&target, &target, &area);
    IntersectRect(&target, &target, &bounds);
    if (IsRectEmpty(&target))
        return;
    int width = target.right - target.left;
    auto copyRow = [&](int y) {
        std::memmove(screen.Row(y) + target.left, screen.Row(y - dy) + target.left - dx,
                     static_cast<size_t>(width) * sizeof(DWORD));
    };
    // When moving down, rows are copied from the bottom up so that no source row is overwritten
    // before it is read; memmove covers the overlap within a row.
    if (dy > 0) {
        for (int y = target.bottom - 1; y >= target.top; --y)
            copyRow(y);
    } else {
        for (int y = target.top; y < target.bottom; ++y)
            copyRow(y);
    }
}

}  // namespace

// The pixels move only when the whole scrolled area can be seen; otherwise all of it is
// reported (and invalidated) as needing repaint.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN, LPRECT updateRect,
                   UINT flags)
{
    auto window = Window::Get(hwnd);
    if (!window)
        return ERROR;
    RECT area = window->ClientRect();
    if (scroll)
        IntersectRect(&area, &area, scroll);
    if (clip)
        IntersectRect(&area, &area, clip);
    RECT uncovered = area;
    POINT origin = window->ClientOrigin();
    RECT screenArea = area;
    OffsetRect(&screenArea, origin.x, origin.y);
    platform::ClipRegion visible = PaintState::VisibleRegion(*window, true);
    // The pixels can be moved only when the visible region is exactly one rectangle equal to the
    // scrolled area.
    bool whole = visible.Rects().size() == 1 && EqualRect(&visible.Rects()[0], &screenArea);
    Surface* screen = DisplayLink::Screen();
    // Only a shift along one axis, and smaller than the area, moves pixels; otherwise the whole
    // area stays uncovered.
    if (whole && screen && std::abs(dx) < area.right - area.left && std::abs(dy) < area.bottom - area.top &&
        (dx == 0 || dy == 0)) {
        MovePixels(*screen, screenArea, dx, dy);
        DisplayLink::Invalidate(screenArea);
        PaintedText::Scrolled(*window, area, dx, dy);
        // The uncovered strip is where the pixels came from: area {0,0,100,100} with dy 10 leaves
        // {0,0,100,10}, and with dy -10 it leaves {0,90,100,100}.
        if (dy > 0)
            uncovered.bottom = area.top + dy;
        else if (dy < 0)
            uncovered.top = area.bottom + dy;
        else if (dx > 0)
            uncovered.right = area.left + dx;
        else if (dx < 0)
            uncovered.left = area.right + dx;
        else
            uncovered = RECT{0, 0, 0, 0};
        // What was waiting to be painted moves with the pixels.
        if (window->needsPaint)
            OffsetRect(&window->updateRect, dx, dy);
    }
    // Child rectangles move by dx, dy whether or not the pixels were moved.
    if (flags & SW_SCROLLCHILDREN) {
        for (HWND child : WindowTree::Children(hwnd)) {
            auto each = Window::Get(child);
            if (each)
                OffsetRect(&each->rect, dx, dy);
        }
    }
    if (updateRect)
        *updateRect = uncovered;
    if ((flags & SW_INVALIDATE) && !IsRectEmpty(&uncovered))
        PaintState::Invalidate(*window, &uncovered, (flags & SW_ERASE) != 0);
    // The result is NULLREGION when nothing is left to repaint, and SIMPLEREGION when the
    // uncovered area is a single rectangle.
    return IsRectEmpty(&uncovered) ? NULLREGION : SIMPLEREGION;
}
