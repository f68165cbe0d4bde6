// Scroll bar tracking: a press on an arrow or on the track sends one WM_VSCROLL or
// WM_HSCROLL request (SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN); a press on the thumb
// starts a drag that sends SB_THUMBTRACK with the position under the stylus on each move
// and SB_THUMBPOSITION at the release; every press ends with SB_ENDSCROLL. The bar's
// position itself is left to the window, which sets it as it scrolls.
// A press and release on the caption's close button sends WM_SYSCOMMAND with SC_CLOSE.
//
// Not supported: auto-repeat while an arrow is held (there are no timers), dragging
// windows by their caption.
#include "user/NonClient.h"

#include "user/PaintState.h"
#include "user/ScrollApi.h"

namespace platform {

namespace {

struct BarGeometry {
    ScrollBar* bar = nullptr;
    UINT message = 0;
    int along = 0;
    int length = 0;
    int thickness = 0;
};

BarGeometry GeometryOf(Window& window, LRESULT hit, POINT screen)
{
    BarGeometry geometry;
    FrameLayout layout = window.Layout();
    RECT outer = window.ScreenRect();
    POINT local{screen.x - outer.left, screen.y - outer.top};
    if (hit == HTVSCROLL) {
        const RECT& r = layout.verticalBar;
        geometry = BarGeometry{&window.verticalBar, WM_VSCROLL, local.y - r.top, r.bottom - r.top, r.right - r.left};
    } else if (hit == HTHSCROLL) {
        const RECT& r = layout.horizontalBar;
        geometry = BarGeometry{&window.horizontalBar, WM_HSCROLL, local.x - r.left, r.right - r.left, r.bottom - r.top};
    }
    geometry.thickness = std::min(geometry.thickness, geometry.length / 2);
    return geometry;
}

}  // namespace

LRESULT NonClient::OnButtonDown(Window& window, LRESULT hit, POINT screen)
{
    window.trackingHit = hit;
    window.trackingPart = ScrollBar::Part::None;
    BarGeometry geometry = GeometryOf(window, hit, screen);
    if (!geometry.bar)
        return 0;
    ScrollBar& bar = *geometry.bar;
    ScrollBar::Part part = bar.HitTest(geometry.along, geometry.length, geometry.thickness);
    window.trackingPart = part;
    if (part == ScrollBar::Part::None)
        return 0;
    if (part == ScrollBar::Part::Thumb) {
        int start;
        int size;
        bar.ThumbSpan(geometry.length, geometry.thickness, &start, &size);
        window.grabOffset = geometry.along - start;
        bar.tracking = true;
        bar.trackPosition = bar.position;
        return 0;
    }
    SendMessageW(window.handle, geometry.message, MAKEWPARAM(ScrollBar::RequestOf(part), 0), 0);
    return 0;
}

LRESULT NonClient::OnMouseMove(Window& window, LRESULT hit, POINT screen)
{
    if (window.trackingPart != ScrollBar::Part::Thumb || hit != window.trackingHit)
        return 0;
    BarGeometry geometry = GeometryOf(window, hit, screen);
    if (!geometry.bar || !geometry.bar->tracking)
        return 0;
    ScrollBar& bar = *geometry.bar;
    int position = bar.PositionFromThumb(geometry.along - window.grabOffset, geometry.length, geometry.thickness);
    if (position == bar.trackPosition)
        return 0;
    bar.trackPosition = position;
    PaintState::InvalidateFrame(window);
    SendMessageW(window.handle, geometry.message, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(position)), 0);
    return 0;
}

LRESULT NonClient::OnButtonUp(Window& window, LRESULT hit, POINT screen)
{
    LRESULT pressed = window.trackingHit;
    ScrollBar::Part part = window.trackingPart;
    window.trackingHit = HTNOWHERE;
    window.trackingPart = ScrollBar::Part::None;
    if (pressed == HTCLOSE && window.HitTest(screen) == HTCLOSE) {
        SendMessageW(window.handle, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(screen.x, screen.y));
        return 0;
    }
    BarGeometry geometry = GeometryOf(window, pressed, screen);
    if (!geometry.bar || part == ScrollBar::Part::None)
        return 0;
    HWND hwnd = window.handle;
    if (part == ScrollBar::Part::Thumb && geometry.bar->tracking) {
        geometry.bar->tracking = false;
        PaintState::InvalidateFrame(window);
        int position = geometry.bar->trackPosition;
        SendMessageW(hwnd, geometry.message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(position)), 0);
    }
    if (IsWindow(hwnd))
        SendMessageW(hwnd, geometry.message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    return 0;
}

}  // namespace platform
