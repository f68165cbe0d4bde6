// Visibility, enabling, position and size, and coordinate mapping: ShowWindow,
// IsWindowVisible, EnableWindow, IsWindowEnabled, SetWindowPos, MoveWindow,
// BringWindowToTop, GetClientRect, GetWindowRect, ClientToScreen, ScreenToClient,
// MapWindowPoints.
//
// ShowWindow sends WM_SHOWWINDOW, then (top-level windows, unless the command keeps the
// activation) WM_ACTIVATE and WM_SETFOCUS. SetWindowPos sends WM_WINDOWPOSCHANGING and
// WM_WINDOWPOSCHANGED, whose default handling sends WM_MOVE and WM_SIZE.
//
// Not supported: minimized windows (SW_MINIMIZE shows without activating), window
// placement, WM_GETMINMAXINFO, SWP_NOCOPYBITS (pixels are never copied; moved windows are
// repainted).
#include "core/LastError.h"
#include "user/Focus.h"
#include "user/PaintState.h"
#include "user/Window.h"
#include "user/WindowTree.h"

namespace platform {

namespace {

// Commands after which ShowWindow leaves activation alone. The minimizing commands are listed
// because minimized windows are not supported, so they only show the window.
bool KeepsActivation(int command)
{
    return command == SW_SHOWNA || command == SW_SHOWNOACTIVATE || command == SW_SHOWMINNOACTIVE ||
           command == SW_MINIMIZE || command == SW_SHOWMINIMIZED;
}

void Shown(Window& window)
{
    // WS_VISIBLE is set before the test so that IsShownOnScreen sees the new state. The window is
    // invalidated only when that test now reports it on screen.
    window.style |= WS_VISIBLE;
    if (IsShownOnScreen(window))
        PaintState::InvalidateAll(window);
}

void Hidden(Window& window)
{
    // The on-screen state and the screen rectangle are read before WS_VISIBLE is cleared, because
    // afterwards the window no longer counts as shown. The area it covered is then invalidated so
    // that whatever lies below gets repainted.
    bool wasShown = IsShownOnScreen(window);
    RECT area = window.ScreenRect();
    window.style &= ~WS_VISIBLE;
    if (wasShown)
        PaintState::InvalidateScreen(area);
}

}  // namespace

}  // namespace platform

using namespace platform;

BOOL ShowWindow(HWND hwnd, int command)
{
    auto window = Window::Get(hwnd);
    // The desktop can be neither shown nor hidden.
    if (!window || Window::IsDesktop(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The return value is this prior visibility of the window's own flag, not whether it was on
    // screen.
    bool wasVisible = window->IsVisible();
    bool show = command != SW_HIDE;
    // Maximizing a top-level window fills the desktop from 0,0 without restacking or activating.
    // For example, a 1024x768 desktop gives the rectangle {0,0,1024,768}. This happens even when
    // the window is already visible.
    if (show && (command == SW_MAXIMIZE || command == SW_SHOWMAXIMIZED) && !window->IsChild()) {
        auto desktop = Window::Get(Window::Desktop());
        SetWindowPos(hwnd, HWND(), 0, 0, desktop->Width(), desktop->Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // WM_SHOWWINDOW and the repaint happen only when visibility actually flips; showing a visible
    // window skips them.
    if (show != wasVisible) {
        SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        // The WM_SHOWWINDOW handler may destroy the window, after which window must not be
        // touched.
        if (!IsWindow(hwnd))
            return wasVisible;
        if (show) {
            Shown(*window);
        } else {
            Hidden(*window);
            // Called only after Hidden has cleared WS_VISIBLE.
            Focus::WindowGoingAway(hwnd, false);
        }
    }
    // Activation happens even when the window was already visible. IsWindow is checked again
    // because the handler above may have destroyed it.
    if (show && !window->IsChild() && !KeepsActivation(command) && IsWindow(hwnd))
        Focus::Activate(hwnd, WA_ACTIVE);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    // Uses IsShownOnScreen rather than the window's own WS_VISIBLE flag.
    return window && IsShownOnScreen(*window) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    auto window = Window::Get(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    bool wasDisabled = !window->IsEnabled();
    // Any nonzero enable counts as enabling. When the state already matches, no WM_ENABLE is sent.
    if (wasDisabled == !enable)
        return wasDisabled ? TRUE : FALSE;
    if (enable) {
        window->style &= ~WS_DISABLED;
    } else {
        window->style |= WS_DISABLED;
        // A disabled window cannot keep the focus or the capture. This covers the window itself
        // and its descendants, and both are dropped before WM_ENABLE.
        HWND focus = Focus::FocusWindow();
        if (focus == hwnd || WindowTree::IsDescendant(hwnd, focus))
            Focus::SetFocusTo(HWND());
        HWND capture = Focus::CaptureWindow();
        if (capture == hwnd || WindowTree::IsDescendant(hwnd, capture))
            Focus::SetCaptureTo(HWND());
    }
    // Sent after the style change, so the handler sees the new state.
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    auto window = Window::Get(hwnd);
    return window && window->IsEnabled() ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    auto window = Window::Get(hwnd);
    if (!window || Window::IsDesktop(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    WINDOWPOS pos{hwnd, insertAfter, x, y, width, height, flags};
    // Unchanged parts are filled in from the current rectangle. The handler then sees a complete
    // position, and the moved and sized tests below compare equal values.
    if (flags & SWP_NOMOVE) {
        pos.x = window->rect.left;
        pos.y = window->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = window->Width();
        pos.cy = window->Height();
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        // The handler may edit pos. From here on pos, including pos.flags, decides the outcome,
        // except for activation, which uses the caller's flags.
        SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!IsWindow(hwnd))
            return FALSE;
    }
    // Negative sizes are clamped only after the handler has run: a cx of -5 becomes 0.
    pos.cx = pos.cx < 0 ? 0 : pos.cx;
    pos.cy = pos.cy < 0 ? 0 : pos.cy;
    bool moved = pos.x != window->rect.left || pos.y != window->rect.top;
    // SWP_FRAMECHANGED forces sized. A call with SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED is
    // therefore reported without SWP_NOSIZE.
    bool sized = pos.cx != window->Width() || pos.cy != window->Height() || (flags & SWP_FRAMECHANGED);
    // Taken before the rectangle changes, so the old screen area can still be invalidated.
    bool wasShown = IsShownOnScreen(*window);
    RECT before = window->ScreenRect();

    window->rect = RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    bool restacked = false;
    if (!(pos.flags & SWP_NOZORDER)) {
        // The sibling order is compared before and after Link; a request that leaves the order as
        // it was does not count as a change.
        std::vector<HWND> order = WindowTree::Children(window->parent);
        WindowTree::Link(*window, pos.hwndInsertAfter);
        restacked = order != WindowTree::Children(window->parent);
    }
    // Showing or hiding counts only when the flag really changes.
    bool showing = (pos.flags & SWP_SHOWWINDOW) && !window->IsVisible();
    bool hiding = (pos.flags & SWP_HIDEWINDOW) && window->IsVisible();
    if (showing)
        window->style |= WS_VISIBLE;
    if (hiding)
        window->style &= ~WS_VISIBLE;

    if (!(pos.flags & SWP_NOREDRAW) && (moved || sized || restacked || showing || hiding)) {
        if (wasShown)
            PaintState::InvalidateScreen(before);
        if (IsShownOnScreen(*window))
            PaintState::InvalidateAll(*window);
    }
    // A changed frame changes the client area, so it counts as a change of size.
    pos.flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    // The reported flags say what actually changed, not what was asked: a move to the same spot is
    // reported with SWP_NOMOVE.
    if (!moved)
        pos.flags |= SWP_NOMOVE;
    if (!sized)
        pos.flags |= SWP_NOSIZE;
    SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // A window destroyed by its handler still yields TRUE.
    if (!IsWindow(hwnd))
        return TRUE;
    // Without SWP_NOACTIVATE, a visible top-level window is activated even when nothing changed.
    if (hiding)
        Focus::WindowGoingAway(hwnd, false);
    else if (!(flags & SWP_NOACTIVATE) && !window->IsChild() && window->IsVisible())
        Focus::Activate(hwnd, WA_ACTIVE);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, HWND(), x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd)
{
    // The zero coordinates are ignored because of SWP_NOMOVE | SWP_NOSIZE. Without SWP_NOACTIVATE,
    // a visible top-level window is also activated.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    auto window = Window::Get(hwnd);
    if (!window || !rect) {
        // The error code tells an unknown handle from a null output pointer.
        SetLastError(window ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = window->ClientRect();
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    auto window = Window::Get(hwnd);
    if (!window || !rect) {
        SetLastError(window ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = window->ScreenRect();
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    auto window = Window::Get(hwnd);
    // Failure sets no last error.
    if (!window || !point)
        return FALSE;
    // The point is shifted by the client origin: origin (100,50) turns (10,10) into (110,60).
    POINT origin = window->ClientOrigin();
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    auto window = Window::Get(hwnd);
    if (!window || !point)
        return FALSE;
    // The inverse of ClientToScreen: origin (100,50) turns (110,60) back into (10,10).
    POINT origin = window->ClientOrigin();
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// A null window stands for the screen. Returns the horizontal shift in the low word and
// the vertical one in the high word.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    POINT fromOrigin{0, 0};
    POINT toOrigin{0, 0};
    if (from) {
        auto window = Window::Get(from);
        // An unknown handle returns 0 before any point moves. That is the same value as a zero
        // shift.
        if (!window) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        fromOrigin = window->ClientOrigin();
    }
    if (to) {
        auto window = Window::Get(to);
        if (!window) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        toOrigin = window->ClientOrigin();
    }
    // For example, a from-origin of (100,50) and a to-origin of (30,20) give dx 70 and dy 30.
    int dx = fromOrigin.x - toOrigin.x;
    int dy = fromOrigin.y - toOrigin.y;
    // A null points array is tolerated whatever count says.
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Each shift is cut to 16 bits: dx -70 becomes 0xFFBA in the low word.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}
