/*
 * Each thread keeps its own error value, starting at ERROR_SUCCESS.
 */
#include "core/LastError.h"

namespace {
thread_local DWORD gLastError = ERROR_SUCCESS;
}

DWORD GetLastError()
{
    return gLastError;
}

void SetLastError(DWORD error)
{
    gLastError = error;
}
