/*
 * Registers windows in a handle table keyed by HWND and makes the desktop window on first use. It
 * also derives each window's geometry from its style bits: Layout splits the window into frame,
 * caption, scroll bars, corner and client area, and HitTest classifies points against that split.
 * A window's rect is relative to its parent's client area, so ScreenRect and ClientOrigin call
 * each other up the parent chain until they reach a window with no parent.
 */
#include "user/Window.h"

#include "core/HandleTable.h"
#include "user/DisplayLink.h"
#include "user/SystemMetrics.h"
#include "user/WindowClass.h"

#include <algorithm>

namespace platform {

namespace {

// Owns the windows; Get returns null for handles not in it.
const TypedHandles<Window, HWND> kWindows(HandleKind::Window);

LRESULT DesktopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

std::shared_ptr<Window> Window::Get(HWND hwnd)
{
    // A null handle is answered without a table lookup.
    if (!hwnd)
        return nullptr;
    return kWindows.Get(hwnd);
}

HWND Window::Add(std::shared_ptr<Window> window)
{
    // The raw pointer is taken before the move so the new handle can be stored on the window
    // itself.
    Window* raw = window.get();
    raw->handle = kWindows.Add(std::move(window));
    return raw->handle;
}

void Window::Remove(HWND hwnd)
{
    kWindows.Remove(hwnd);
}

// The desktop is made on first use, sized to the screen. It is never destroyed, and it
// belongs to no thread in particular: messages to it are handled by whoever sends them.
HWND Window::Desktop()
{
    // The static's lambda runs only once, and C++ makes that first initialisation safe across
    // threads.
    static HWND desktop = [] {
        auto window = std::make_shared<Window>();
        window->windowClass = WindowClass::System(u"#32769", DesktopProc, 0);
        window->style = WS_VISIBLE | WS_CLIPCHILDREN;
        // The screen size is taken once, at creation.
        window->rect = RECT{0, 0, DisplayLink::ScreenWidth(), DisplayLink::ScreenHeight()};
        window->proc = DesktopProc;
        return Add(std::move(window));
    }();
    return desktop;
}

// The frame (a border or a dialog frame) surrounds everything; an edge lies inside it;
// the caption takes the top of what remains, the scroll bars its right and bottom.
FrameLayout Window::Layout() const
{
    FrameLayout layout;
    // A dialog frame takes precedence over a plain border.
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        layout.frame = kDialogFrameSize;
    else if (style & WS_BORDER)
        layout.frame = kBorderSize;
    if (exStyle & WS_EX_CLIENTEDGE)
        layout.edge = kEdgeSize;
    else if (exStyle & WS_EX_STATICEDGE)
        layout.edge = kBorderSize;
    RECT inner{0, 0, Width(), Height()};
    InflateRect(&inner, -layout.frame, -layout.frame);
    // All of WS_CAPTION's bits must be set; the caption is clipped so it never runs past the
    // bottom.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        layout.caption = RECT{inner.left, inner.top, inner.right, std::min(inner.top + kCaptionHeight, inner.bottom)};
        inner.top = layout.caption.bottom;
    }
    InflateRect(&inner, -layout.edge, -layout.edge);
    // A window too small for its frame and edge gets an empty client area instead of an inverted
    // one.
    inner.right = std::max(inner.right, inner.left);
    inner.bottom = std::max(inner.bottom, inner.top);
    // A 200x150 window with only WS_BORDER, WS_VSCROLL and WS_HSCROLL gets the vertical bar
    // {186,1,199,136}, the horizontal bar {1,136,186,149}, the corner {186,136,199,149} and the
    // client {1,1,186,136}.
    if (style & WS_VSCROLL) {
        int left = std::max(inner.left, inner.right - kScrollBarSize);
        layout.verticalBar = RECT{left, inner.top, inner.right, inner.bottom};
        inner.right = left;
    }
    if (style & WS_HSCROLL) {
        int top = std::max(inner.top, inner.bottom - kScrollBarSize);
        layout.horizontalBar = RECT{inner.left, top, inner.right, inner.bottom};
        inner.bottom = top;
        // The vertical bar stops above the horizontal one, leaving a corner square that belongs to
        // neither bar.
        if (style & WS_VSCROLL) {
            layout.verticalBar.bottom = top;
            layout.corner = RECT{inner.right, top, layout.verticalBar.right, layout.horizontalBar.bottom};
        }
    }
    layout.client = inner;
    return layout;
}

RECT Window::ScreenRect() const
{
    RECT screen = rect;
    // A window with no parent already has its rect in screen coordinates.
    if (auto up = ParentOf(*this)) {
        POINT origin = up->ClientOrigin();
        OffsetRect(&screen, origin.x, origin.y);
    }
    return screen;
}

POINT Window::ClientOrigin() const
{
    RECT screen = ScreenRect();
    RECT client = ClientInWindow();
    return POINT{screen.left + client.left, screen.top + client.top};
}

RECT Window::ClientRect() const
{
    RECT client = ClientInWindow();
    return RECT{0, 0, client.right - client.left, client.bottom - client.top};
}

LRESULT Window::HitTest(POINT screen) const
{
    RECT outer = ScreenRect();
    POINT local{screen.x - outer.left, screen.y - outer.top};
    FrameLayout layout = Layout();
    // The client area is tested first; the corner, frame and edge fall through to HTBORDER.
    if (PtInRect(&layout.client, local))
        return HTCLIENT;
    if (PtInRect(&layout.verticalBar, local))
        return HTVSCROLL;
    if (PtInRect(&layout.horizontalBar, local))
        return HTHSCROLL;
    if (PtInRect(&layout.caption, local)) {
        int size = layout.caption.bottom - layout.caption.top;
        // The close box is a square of the caption height at the caption's right end, and exists
        // only with WS_SYSMENU.
        if ((style & WS_SYSMENU) && local.x >= layout.caption.right - size)
            return HTCLOSE;
        return HTCAPTION;
    }
    RECT whole{0, 0, Width(), Height()};
    return PtInRect(&whole, local) ? HTBORDER : HTNOWHERE;
}

std::shared_ptr<Window> ParentOf(const Window& window)
{
    // A parent handle of 0 or one not in the table gives null.
    return window.parent ? Window::Get(window.parent) : nullptr;
}

bool IsShownOnScreen(const Window& window)
{
    // A window is shown only if it and every ancestor are visible.
    if (!window.IsVisible())
        return false;
    for (auto up = ParentOf(window); up; up = ParentOf(*up))
        if (!up->IsVisible())
            return false;
    return true;
}

}  // namespace platform
