// The thread's keyboard focus, active window and mouse capture.
#pragma once

#include "core/WinTypes.h"

namespace platform {

class Focus {
public:
    static HWND FocusWindow();
    static HWND ActiveWindow();
    static HWND CaptureWindow();

    // Moves the focus: WM_KILLFOCUS to the old window, WM_SETFOCUS to the new one; the
    // new window's top-level window is activated first.
    static HWND SetFocusTo(HWND hwnd);
    // Makes a top-level window the active one: WM_ACTIVATE (WA_INACTIVE) to the old, then
    // WM_ACTIVATE with the state to the new; when the new window's procedure left the focus
    // outside it, the focus goes to the window itself.
    static HWND Activate(HWND hwnd, WORD state);
    static HWND SetCaptureTo(HWND hwnd);

    // A window is about to disappear (hidden or destroyed): focus, activation and capture
    // held by it or its descendants move on.
    static void WindowGoingAway(HWND hwnd, bool destroyed);
    // Activates the next candidate after the active window went away.
    static void ActivateAnother(HWND leaving);
};

}  // namespace platform
