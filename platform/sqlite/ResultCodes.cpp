/*
 * Maps SQLite result codes to platform error codes, and tells damage apart from other failures.
 */
#include "sqlite/ResultCodes.h"

#include <sqlite3.h>

namespace platform::sqlite {

bool IsDamage(int result)
{
    // Extended codes keep the primary code in their low byte, so SQLITE_CORRUPT with any extension
    // still counts as damage.
    int primary = result & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

DWORD ErrorFromResult(int result, bool writing)
{
    switch (result & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return ERROR_SUCCESS;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ERROR_SHARING_VIOLATION;
    case SQLITE_FULL:
        return ERROR_DISK_FULL;
    case SQLITE_NOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return ERROR_BADDB;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
        return ERROR_ACCESS_DENIED;
    case SQLITE_CONSTRAINT:
        return ERROR_ALREADY_EXISTS;
    default:
        // Codes with no closer match, such as SQLITE_IOERR, take their error from the direction of
        // the call.
        return writing ? ERROR_CANTWRITE : ERROR_CANTREAD;
    }
}

}  // namespace platform::sqlite
