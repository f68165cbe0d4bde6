// The scroll bar control: a vertical (SBS_VERT) or horizontal bar filling the control,
// with the range, page and position arithmetic of window scroll bars and their looks.
//
// Its requests go to the parent as WM_VSCROLL or WM_HSCROLL with the control as lParam:
// a press on an arrow or the track asks for a line or a page and repeats while held; a
// drag of the thumb reports SB_THUMBTRACK on each move and SB_THUMBPOSITION at the
// release; every press ends with SB_ENDSCROLL. The arrow keys, Page Up, Page Down, Home
// and End ask the same while the control has the focus. The position itself is the
// parent's to set (SetScrollInfo with SB_CTL, SBM_SETPOS).
//
// Not supported: SBS_SIZEBOX, SBS_SIZEGRIP, the alignment styles (SBS_TOPALIGN, ...),
// SBM_ENABLE_ARROWS, EnableScrollBar, a pressed look of the arrows.
#include "user/controls/ScrollBarControl.h"

#include "user/ControlState.h"
#include "user/InputApi.h"
#include "user/PaintApi.h"
#include "user/PaintWith.h"
#include "user/Painting.h"
#include "user/controls/ControlSupport.h"

#include <algorithm>

namespace platform {

namespace {

// The only timer id this control sets. OnTimer ignores any other id, and EndPress kills the timer
// by this id.
constexpr UINT_PTR kRepeatTimer = 1;
// The first repeat comes 400 ms after the press's own request. After that, OnTimer re-arms the
// same id with kRepeatMs, so later repeats come every 100 ms.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

// Per-control state. pressed is the part a stylus press began on, and None when no press is
// active. grabOffset is how far into the thumb the press landed. heldKey is the scrolling key
// whose release sends SB_ENDSCROLL.
struct ScrollBarControlState : ControlGuard {
    ScrollBar bar;
    ScrollBar::Part pressed = ScrollBar::Part::None;
    int grabOffset = 0;
    WORD heldKey = 0;
};

using State = ControlState<ScrollBarControlState>;

bool IsVertical(HWND hwnd)
{
    return (StyleOf(hwnd) & SBS_VERT) != 0;
}

struct Geometry {
    int along;
    int length;
    int thickness;
};

// Maps a client point onto the bar's axis. thickness is capped at half the length, so twice the
// thickness never exceeds the length. Example: a horizontal bar 30 wide and 20 high gives length
// 30 and thickness min(20, 15) = 15.
Geometry GeometryOf(HWND hwnd, POINT point)
{
    RECT client;
    GetClientRect(hwnd, &client);
    bool vertical = IsVertical(hwnd);
    Geometry geometry{vertical ? point.y : point.x, vertical ? client.bottom : client.right,
                      vertical ? client.right : client.bottom};
    geometry.thickness = std::min(geometry.thickness, geometry.length / 2);
    return geometry;
}

// Without a parent nothing is sent. The position travels in the high word of wParam, so only its
// low 16 bits reach the parent.
void Request(HWND hwnd, WORD request, int position = 0)
{
    HWND parent = GetParent(hwnd);
    if (!parent)
        return;
    UINT message = IsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL;
    SendMessageW(parent, message, MAKEWPARAM(request, static_cast<WORD>(position)), static_cast<LPARAM>(hwnd.value));
}

// Only the fields named in fMask change. A reversed range collapses, so nMin 10 and nMax 5 give
// 10..10. The page is capped at the number of values in the range, so min 0, max 99 and nPage 500
// give page 100. A null info returns 0 and changes nothing.
LRESULT OnSetScrollInfo(HWND hwnd, ScrollBarControlState& state, const SCROLLINFO* info, bool redraw)
{
    if (!info)
        return 0;
    ScrollBar& bar = state.bar;
    if (info->fMask & SIF_RANGE) {
        bar.minValue = info->nMin;
        bar.maxValue = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) {
        // Computed in 64 bits because max - min + 1 overflows int for a range that spans all of
        // int.
        long long range = static_cast<long long>(bar.maxValue) - bar.minValue + 1;
        bar.page = static_cast<UINT>(std::min<long long>(info->nPage, range));
    }
    if (info->fMask & SIF_POS)
        bar.position = info->nPos;
    // Clamped on every call, even without SIF_POS, because a new range or page can leave the old
    // position outside.
    bar.position = bar.Clamp(bar.position);
    if (redraw)
        InvalidateRect(hwnd, nullptr, FALSE);
    return bar.position;
}

// A null info gives FALSE. nTrackPos is the dragged position only while a thumb drag is active;
// otherwise it is the settled position.
LRESULT OnGetScrollInfo(const ScrollBarControlState& state, SCROLLINFO* info)
{
    if (!info)
        return FALSE;
    const ScrollBar& bar = state.bar;
    if (info->fMask & SIF_RANGE) {
        info->nMin = bar.minValue;
        info->nMax = bar.maxValue;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = bar.page;
    if (info->fMask & SIF_POS)
        info->nPos = bar.position;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = bar.tracking ? bar.trackPosition : bar.position;
    return TRUE;
}

// Goes through OnSetScrollInfo, so the new position is clamped the same way. It returns the
// position from before the call, not the clamped new one.
LRESULT OnSetPos(HWND hwnd, ScrollBarControlState& state, int position, bool redraw)
{
    int old = state.bar.position;
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, position, 0};
    OnSetScrollInfo(hwnd, state, &info, redraw);
    return old;
}

// Sets only the range, but the position is re-clamped to it. The return is the position from
// before that clamp.
LRESULT OnSetRange(HWND hwnd, ScrollBarControlState& state, int low, int high, bool redraw)
{
    int old = state.bar.position;
    SCROLLINFO info{sizeof info, SIF_RANGE, low, high, 0, 0, 0};
    OnSetScrollInfo(hwnd, state, &info, redraw);
    return old;
}

// Either pointer may be null; that output is simply skipped.
LRESULT OnGetRange(const ScrollBarControlState& state, int* low, int* high)
{
    if (low)
        *low = state.bar.minValue;
    if (high)
        *high = state.bar.maxValue;
    return 0;
}

// A press outside every part takes no capture and sends nothing. A thumb press only starts
// tracking, and requests come later as the thumb moves. An arrow or track press sends its request
// at once and then starts the repeat timer.
LRESULT OnButtonDown(HWND hwnd, ScrollBarControlState& state, POINT point)
{
    if ((StyleOf(hwnd) & WS_TABSTOP) && GetFocus() != hwnd)
        SetFocus(hwnd);
    Geometry geometry = GeometryOf(hwnd, point);
    ScrollBar::Part part = state.bar.HitTest(geometry.along, geometry.length, geometry.thickness);
    if (part == ScrollBar::Part::None)
        return 0;
    SetCapture(hwnd);
    state.pressed = part;
    if (part == ScrollBar::Part::Thumb) {
        int start;
        int size;
        state.bar.ThumbSpan(geometry.length, geometry.thickness, &start, &size);
        // Example: the thumb starts at 30 and the press lands at 37, so the offset is 7. A later
        // move to 50 then places the thumb's start at 43.
        state.grabOffset = geometry.along - start;
        state.bar.tracking = true;
        state.bar.trackPosition = state.bar.position;
        return 0;
    }
    Request(hwnd, ScrollBar::RequestOf(part));
    // The parent's handling of the request may have destroyed the control, so the timer is only
    // set on a live window.
    if (IsWindow(hwnd))
        SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
    return 0;
}

LRESULT OnMouseMove(HWND hwnd, ScrollBarControlState& state, POINT point)
{
    // Moves during an arrow or track press, or with no press at all, are ignored.
    if (state.pressed != ScrollBar::Part::Thumb || !state.bar.tracking)
        return 0;
    Geometry geometry = GeometryOf(hwnd, point);
    int position = state.bar.PositionFromThumb(geometry.along - state.grabOffset, geometry.length, geometry.thickness);
    // Moves that keep the same position send nothing, so the parent gets one SB_THUMBTRACK per
    // change of position.
    if (position == state.bar.trackPosition)
        return 0;
    state.bar.trackPosition = position;
    InvalidateRect(hwnd, nullptr, FALSE);
    Request(hwnd, SB_THUMBTRACK, position);
    return 0;
}

// Ends a press: the thumb's final position, then SB_ENDSCROLL.
void EndPress(HWND hwnd, ScrollBarControlState& state)
{
    // pressed is cleared and the timer killed before any request goes out. Releasing the capture
    // can deliver WM_CAPTURECHANGED, so EndPress may run twice; the second call finds None and
    // sends no second SB_ENDSCROLL.
    ScrollBar::Part part = state.pressed;
    state.pressed = ScrollBar::Part::None;
    KillTimer(hwnd, kRepeatTimer);
    if (part == ScrollBar::Part::None)
        return;
    if (part == ScrollBar::Part::Thumb && state.bar.tracking) {
        state.bar.tracking = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        Request(hwnd, SB_THUMBPOSITION, state.bar.trackPosition);
    }
    // Handling SB_THUMBPOSITION may have destroyed the control.
    if (IsWindow(hwnd))
        Request(hwnd, SB_ENDSCROLL);
}

// Capture is released only if this control holds it; EndPress runs either way.
LRESULT OnButtonUp(HWND hwnd, ScrollBarControlState& state)
{
    if (GetCapture() == hwnd)
        ReleaseCapture();
    EndPress(hwnd, state);
    return 0;
}

// While an arrow or the track is held, the request repeats as long as the stylus stays on
// the part it pressed.
LRESULT OnTimer(HWND hwnd, ScrollBarControlState& state, UINT_PTR id)
{
    if (id != kRepeatTimer || state.pressed == ScrollBar::Part::None || state.pressed == ScrollBar::Part::Thumb)
        return 0;
    POINT stylus;
    GetCursorPos(&stylus);
    ScreenToClient(hwnd, &stylus);
    Geometry geometry = GeometryOf(hwnd, stylus);
    // While the stylus is off the pressed part, requests pause but the timer keeps ticking, so
    // returning to the part resumes them.
    if (state.bar.HitTest(geometry.along, geometry.length, geometry.thickness) == state.pressed)
        Request(hwnd, ScrollBar::RequestOf(state.pressed));
    // Setting the same id again replaces the 400 ms first interval with kRepeatMs.
    if (IsWindow(hwnd))
        SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
    return 0;
}

// SB_ENDSCROLL doubles as the answer for "not a scrolling key", and OnKeyDown drops such keys.
WORD KeyRequest(WPARAM key)
{
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT:
        return SB_LINEDOWN;
    case VK_PRIOR:
        return SB_PAGEUP;
    case VK_NEXT:
        return SB_PAGEDOWN;
    case VK_HOME:
        return SB_TOP;
    case VK_END:
        return SB_BOTTOM;
    default:
        return SB_ENDSCROLL;
    }
}

// Each auto-repeated WM_KEYDOWN sends another request. Only the latest key is remembered.
LRESULT OnKeyDown(HWND hwnd, ScrollBarControlState& state, WPARAM key)
{
    WORD request = KeyRequest(key);
    if (request == SB_ENDSCROLL)
        return 0;
    state.heldKey = static_cast<WORD>(key);
    Request(hwnd, request);
    return 0;
}

// Example: press Down, then Up, then release Down. heldKey is VK_UP by then, so the release of
// Down sends nothing, and only releasing Up ends the scroll.
LRESULT OnKeyUp(HWND hwnd, ScrollBarControlState& state, WPARAM key)
{
    if (state.heldKey != key)
        return 0;
    state.heldKey = 0;
    Request(hwnd, SB_ENDSCROLL);
    return 0;
}

LRESULT OnPaint(HWND hwnd, const ScrollBarControlState& state)
{
    return PaintWith(hwnd, [&](HDC hdc, const PaintArea& area) {
        RECT client = area.client;
        ControlBrush(hwnd, hdc, WM_CTLCOLORSCROLLBAR, COLOR_SCROLLBAR);
        // A disabled bar is drawn from a copy with its range collapsed to one value. The stored
        // range and position stay as they were for when the control is enabled again.
        ScrollBar shown = state.bar;
        if (!IsWindowEnabled(hwnd))
            shown.maxValue = shown.minValue;
        Painting::DrawScrollBar(hdc, client, shown, IsVertical(hwnd));
    });
}

LRESULT Dispatch(HWND hwnd, ScrollBarControlState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        return OnPaint(hwnd, state);
    case WM_ERASEBKGND:
        // Reports the background as erased, so the client is not cleared before OnPaint draws the
        // whole bar.
        return 1;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so a quick second click arrives as WM_LBUTTONDBLCLK. Treating it
    // as a press lets each click scroll.
    case WM_LBUTTONDBLCLK:
        return OnButtonDown(hwnd, state, PointFromLParam(lParam));
    case WM_MOUSEMOVE:
        return OnMouseMove(hwnd, state, PointFromLParam(lParam));
    case WM_LBUTTONUP:
        return OnButtonUp(hwnd, state);
    // Capture taken by another window ends the press just as a release would.
    case WM_CAPTURECHANGED:
        EndPress(hwnd, state);
        return 0;
    case WM_TIMER:
        return OnTimer(hwnd, state, wParam);
    case WM_KEYDOWN:
        return OnKeyDown(hwnd, state, wParam);
    case WM_KEYUP:
        return OnKeyUp(hwnd, state, wParam);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        // Asks the dialog manager to pass the arrow keys to the bar instead of using them to move
        // the focus.
        return DLGC_WANTARROWS;
    case SBM_SETSCROLLINFO:
        return OnSetScrollInfo(hwnd, state, reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
    case SBM_GETSCROLLINFO:
        return OnGetScrollInfo(state, reinterpret_cast<SCROLLINFO*>(lParam));
    case SBM_SETPOS:
        return OnSetPos(hwnd, state, static_cast<int>(wParam), lParam != 0);
    case SBM_GETPOS:
        return state.bar.position;
    case SBM_SETRANGE:
        // SBM_SETRANGE never redraws; SBM_SETRANGEREDRAW does.
        return OnSetRange(hwnd, state, static_cast<int>(wParam), static_cast<int>(lParam), false);
    case SBM_SETRANGEREDRAW:
        return OnSetRange(hwnd, state, static_cast<int>(wParam), static_cast<int>(lParam), true);
    case SBM_GETRANGE:
        return OnGetRange(state, reinterpret_cast<int*>(wParam), reinterpret_cast<int*>(lParam));
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// The state is attached at WM_NCCREATE, before any other message. Every later message reaches
// Dispatch through State::Run with that state.
LRESULT ScrollBarControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        State::Attach(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return State::Run(hwnd, message, wParam, lParam,
                      [&](ScrollBarControlState& state) { return Dispatch(hwnd, state, message, wParam, lParam); });
}

}  // namespace platform
