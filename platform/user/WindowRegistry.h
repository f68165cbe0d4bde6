// Top-level windows made known to the other processes of the device, so that FindWindowW
// in one process finds a window of another and SetForegroundWindow can raise it.
//
// Each top-level window is a small file DEVICE/run/PID.HANDLE.window holding its class and
// title; each process that has one listens on the FIFO DEVICE/run/PID.fifo, served by an
// event source of its message loop, for "raise HANDLE" requests. Entries of processes that
// no longer run are ignored and removed by whoever finds them.
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <vector>

namespace platform {

class WindowRegistry {
public:
    struct Entry {
        int pid = 0;
        DWORD handle = 0;
        std::u16string className;
        std::u16string title;
    };

    // Records a top-level window with its class and title (and updates the title later).
    static void Remember(HWND hwnd);
    static void TitleChanged(HWND hwnd);
    static void Forget(HWND hwnd);

    // The windows of other running processes of the device.
    static std::vector<Entry> OtherProcesses();
    // Asks the owning process to bring its window to the front; false when it is gone.
    static bool RequestRaise(int pid, DWORD handle);
};

}  // namespace platform
