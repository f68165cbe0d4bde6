// Top-level windows made known to the other processes of the device, so that FindWindowW
// in one process finds a window of another and SetForegroundWindow can raise it.
//
// The files live in DEVICE/run:
//   PID.live            held locked (flock) by the process while it runs: a process is alive
//                       exactly when its file is locked, whatever became of its process id
//   PID.HANDLE.window   one top-level window: its class and title
//   PID.fifo            the process's raise requests ("raise HANDLE" lines), served by an
//                       event source of its message loop
//   instances.lock      the device's check-and-create lock (below)
// A process removes its files when it ends; the files of a process that no longer holds its
// lock (killed, or its id taken by another program) are ignored and removed by whoever finds
// them, and by a new process that gets the same id.
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <string_view>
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

    // The single-instance check (look for a window of a class, create one if there is none)
    // is made atomic across the device's processes: BeginCheck takes the device's lock
    // before the search; EndCheck keeps it when no window of the class was found, until this
    // process records a window of that class (or ends), so a second check waits until that
    // window can be found. A check waits at most half a minute for another's lock.
    static void BeginCheck();
    static void EndCheck(std::u16string_view className, bool found);
};

}  // namespace platform
