// The calling thread's last error.
#pragma once

#include "core/WinTypes.h"

DWORD GetLastError();
void SetLastError(DWORD error);
