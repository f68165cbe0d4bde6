// What SQLite's result codes mean to the platform: which say that a file is damaged, and the
// error code a failed call reports.
#pragma once

#include "core/WinTypes.h"

namespace platform::sqlite {

// True when the result says that the file is damaged or is not a database SQLite can read
// (SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_FORMAT).
bool IsDamage(int result);

// The platform error code for a failed SQLite call; writing tells which of ERROR_CANTWRITE
// and ERROR_CANTREAD a failure of no better-known kind becomes.
DWORD ErrorFromResult(int result, bool writing);

}  // namespace platform::sqlite
