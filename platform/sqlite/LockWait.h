// How long a call waits while another process holds a device file's lock, before it fails
// with ERROR_SHARING_VIOLATION. One setting for the whole process, for the registry and the
// object store alike.
//
// The default is short (kInteractiveLockWaitMs), so that a program's UI thread never
// freezes behind another process: the call fails, the program says so and goes on. A tool
// that may take its time (handheld) sets a longer wait and an announcement, which is called
// once in each wait that goes on longer than the default, on the waiting thread.
#pragma once

#include "core/WinTypes.h"

struct sqlite3;

namespace platform::sqlite {

constexpr DWORD kInteractiveLockWaitMs = 200;

void SetLockWait(DWORD milliseconds, void (*announce)() = nullptr);
DWORD LockWait();

// Makes the connection wait as set above.
void InstallLockWait(sqlite3* db);

}  // namespace platform::sqlite
