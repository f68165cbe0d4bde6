/*
 * Creates the two kinds of window a tracked menu uses and routes their input to
 * MenuTracker::Current(). A pop-up paints itself through the tracker's Paint and passes keys,
 * stylus messages and WM_CONTEXTMENU to FilterMessage. The key sink does the same and also cancels
 * the menu when it loses the capture. SwallowRestOfStroke sets a flag in the sink's GWLP_USERDATA;
 * from then on the sink ignores everything until the stylus is lifted or the capture changes, and
 * then destroys itself.
 */
#include "user/MenuWindows.h"

#include "user/InputApi.h"
#include "user/MenuTracker.h"
#include "user/PaintApi.h"
#include "user/PaintWith.h"
#include "user/WindowApi.h"
#include "user/WindowClass.h"

namespace platform {

namespace {

bool IsInput(UINT message)
{
    // Input covers every key message, every message in the WM_MOUSEFIRST..WM_MOUSELAST range, and
    // WM_CONTEXTMENU; all other messages keep their normal handling.
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           message == WM_CONTEXTMENU;
}

bool PassToMenu(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MenuTracker* tracker = MenuTracker::Current();
    // The MSG is rebuilt from the procedure's arguments, so its time and point are zero.
    // FilterMessage is called only while a menu is tracked and only for input.
    return tracker && IsInput(message) && tracker->FilterMessage(MSG{hwnd, message, wParam, lParam, 0, POINT{}});
}

LRESULT CALLBACK PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Reporting the background as erased leaves the whole face to the tracker's Paint.
        return 1;
    case WM_PAINT: {
        return PaintWith(hwnd, [&](HDC hdc, const PaintArea&) {
            if (MenuTracker* tracker = MenuTracker::Current())
                tracker->Paint(hwnd, hdc);
        });
    }
    default:
        if (PassToMenu(hwnd, message, wParam, lParam))
            return 0;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Set on a sink whose menu has closed while the stylus was still down.
constexpr LONG_PTR kSwallowing = 1;

LRESULT CALLBACK KeySinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // While the sink is swallowing, every message returns 0, so no part of the rest of the stroke
    // reaches the menu or DefWindowProcW.
    if (GetWindowLongPtrW(hwnd, GWLP_USERDATA) == kSwallowing) {
        if (message == WM_LBUTTONUP || message == WM_CAPTURECHANGED) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            if (GetCapture() == hwnd)
                ReleaseCapture();
            DestroyWindow(hwnd);
        }
        return 0;
    }
    switch (message) {
    case WM_CAPTURECHANGED:
        // Any loss of the capture outside swallowing mode ends the tracked menu.
        if (MenuTracker* tracker = MenuTracker::Current())
            tracker->Cancel();
        return 0;
    case WM_GETDLGCODE:
        // The sink asks for all keys and characters, so dialog navigation does not take Tab, Enter
        // or Escape before the menu sees them.
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    default:
        if (PassToMenu(hwnd, message, wParam, lParam))
            return 0;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

HWND MenuWindows::CreatePopup(HWND owner, const RECT& screen)
{
    WindowClass::System(u"PopupMenu", PopupProc, CS_DBLCLKS);
    // Disabled, so that a press that reaches it cannot activate it.
    return CreateWindowExW(WS_EX_TOPMOST, u"PopupMenu", u"", WS_POPUP | WS_DISABLED, screen.left, screen.top,
                           screen.right - screen.left, screen.bottom - screen.top, owner, HMENU(), HINSTANCE(),
                           nullptr);
}

HWND MenuWindows::CreateKeySink(HWND topLevel)
{
    WindowClass::System(u"MenuKeys", KeySinkProc, CS_DBLCLKS);
    return CreateWindowExW(0, u"MenuKeys", u"", WS_CHILD, 0, 0, 0, 0, topLevel, HMENU(), HINSTANCE(), nullptr);
}

void MenuWindows::SwallowRestOfStroke(HWND sink)
{
    SetWindowLongPtrW(sink, GWLP_USERDATA, kSwallowing);
}

}  // namespace platform
