// Focus, activation and capture: SetFocus, GetFocus, SetActiveWindow, GetActiveWindow,
// SetCapture, ReleaseCapture, GetCapture. SetForegroundWindow is in ForeignWindows.cpp.
//
// Not supported: WM_NCACTIVATE and WM_ACTIVATEAPP are not sent; focus and activation are
// per process rather than per thread.
#include "user/Focus.h"

#include "core/LastError.h"
#include "user/InputApi.h"
#include "user/MessageQueue.h"
#include "user/Window.h"
#include "user/WindowTree.h"

namespace platform {

namespace {

HWND gFocus;
HWND gActive;
HWND gCapture;

bool Within(HWND root, HWND hwnd)
{
    return hwnd && (hwnd == root || WindowTree::IsDescendant(root, hwnd));
}

}  // namespace

HWND Focus::FocusWindow()
{
    if (gFocus && !IsWindow(gFocus))
        gFocus = HWND();
    return gFocus;
}

HWND Focus::ActiveWindow()
{
    if (gActive && !IsWindow(gActive))
        gActive = HWND();
    return gActive;
}

HWND Focus::CaptureWindow()
{
    if (gCapture && !IsWindow(gCapture))
        gCapture = HWND();
    return gCapture;
}

HWND Focus::SetFocusTo(HWND hwnd)
{
    HWND old = FocusWindow();
    if (hwnd) {
        auto window = Window::Get(hwnd);
        if (!window || Window::IsDesktop(hwnd)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return HWND();
        }
        HWND top = WindowTree::TopLevelOf(hwnd);
        if (top != ActiveWindow()) {
            // A disabled top-level window (its modal dialog runs) cannot be activated by
            // putting the focus into it.
            if (!IsWindowEnabled(top))
                return HWND();
            Activate(top, WA_ACTIVE);
            // The activation may already have put the focus where it was asked for.
            if (FocusWindow() == hwnd || !IsWindow(hwnd))
                return old;
            old = FocusWindow();
        }
    }
    if (hwnd == old)
        return old;
    gFocus = hwnd;
    if (old)
        SendMessageW(old, WM_KILLFOCUS, static_cast<WPARAM>(hwnd.value), 0);
    // The old window's procedure may have moved the focus elsewhere meanwhile.
    if (hwnd && gFocus == hwnd && IsWindow(hwnd))
        SendMessageW(hwnd, WM_SETFOCUS, static_cast<WPARAM>(old.value), 0);
    return old;
}

HWND Focus::Activate(HWND hwnd, WORD state)
{
    HWND old = ActiveWindow();
    if (hwnd)
        hwnd = WindowTree::TopLevelOf(hwnd);
    if (hwnd == old)
        return old;
    gActive = hwnd;
    if (old)
        SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), static_cast<LPARAM>(hwnd.value));
    if (hwnd && gActive == hwnd && IsWindow(hwnd)) {
        SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(state, 0), static_cast<LPARAM>(old.value));
        if (gActive == hwnd && IsWindow(hwnd) && !Within(hwnd, FocusWindow()))
            SetFocusTo(hwnd);
    } else if (!hwnd && FocusWindow()) {
        SetFocusTo(HWND());
    }
    return old;
}

HWND Focus::SetCaptureTo(HWND hwnd)
{
    HWND old = CaptureWindow();
    if (old == hwnd)
        return old;
    gCapture = hwnd;
    if (old)
        SendMessageW(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(hwnd.value));
    return old;
}

void Focus::WindowGoingAway(HWND hwnd, bool destroyed)
{
    auto window = Window::Get(hwnd);
    if (!window)
        return;
    if (Within(hwnd, CaptureWindow()))
        SetCaptureTo(HWND());
    if (Within(hwnd, ActiveWindow())) {
        ActivateAnother(hwnd);
    }
    if (Within(hwnd, FocusWindow())) {
        // A child's focus falls back to its parent; a top-level window's focus has gone
        // with the activation unless the next window's procedure left it.
        HWND parent = window->IsChild() ? window->parent : HWND();
        if (parent && IsWindow(parent) && !(destroyed && Window::Get(parent)->destroying))
            SetFocusTo(parent);
        else
            SetFocusTo(HWND());
    }
}

// The owner when it is visible, else the highest other visible, enabled top-level window.
void Focus::ActivateAnother(HWND leaving)
{
    auto window = Window::Get(leaving);
    HWND next;
    if (window && window->owner) {
        auto owner = Window::Get(window->owner);
        if (owner && owner->IsVisible() && owner->IsEnabled() && !owner->destroying)
            next = owner->handle;
    }
    if (!next) {
        for (HWND hwnd : WindowTree::Children(Window::Desktop())) {
            auto candidate = Window::Get(hwnd);
            if (hwnd != leaving && candidate && candidate->IsVisible() && candidate->IsEnabled() &&
                !candidate->destroying && !WindowTree::IsDescendant(leaving, hwnd)) {
                next = hwnd;
                break;
            }
        }
    }
    Activate(next, WA_ACTIVE);
}

}  // namespace platform

using platform::Focus;

HWND SetFocus(HWND hwnd)
{
    return Focus::SetFocusTo(hwnd);
}

HWND GetFocus()
{
    return Focus::FocusWindow();
}

HWND SetActiveWindow(HWND hwnd)
{
    if (hwnd && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return HWND();
    }
    return Focus::Activate(hwnd, WA_ACTIVE);
}

HWND GetActiveWindow()
{
    return Focus::ActiveWindow();
}

HWND SetCapture(HWND hwnd)
{
    if (hwnd && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return HWND();
    }
    return Focus::SetCaptureTo(hwnd);
}

BOOL ReleaseCapture()
{
    Focus::SetCaptureTo(HWND());
    return TRUE;
}

HWND GetCapture()
{
    return Focus::CaptureWindow();
}
