// The foreground window, and windows of other processes found by FindWindowW.
#pragma once

#include "core/WinTypes.h"

#include <string>

namespace platform {

class Foreground {
public:
    // A raise request from another process: the window is shown, brought to the top of
    // the z-order and activated.
    static void RaiseFromRequest(HWND hwnd);
    // The local stand-in for a window of another process, made once per window.
    static HWND ForeignWindow(int pid, DWORD handle, const std::u16string& className);
};

}  // namespace platform
