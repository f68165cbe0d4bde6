/*
 * Wraps one object-store database handle. Open must succeed before seeking, reading or counting,
 * and each call reports failure through its return value while the platform error is kept in
 * lastError.
 */
#include "editor/DeviceDatabase.h"

#include "core/LastError.h"

HANDLE DeviceDatabase::Open(const WCHAR* name, DWORD flags, HWND notify)
{
    objectId = 0;
    // objectId is reset to 0 so the database is found by name.
    handle = CeOpenDatabase(&objectId, name, 0, flags, notify);
    if (handle == INVALID_HANDLE_VALUE)
        lastError = GetLastError();
    return handle;
}

void DeviceDatabase::Close()
{
    if (handle && handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    handle = nullptr;
}

CEOID DeviceDatabase::SeekToFirst()
{
    CEOID record = CeSeekDatabase(handle, CEDB_SEEK_BEGINNING, 0, &seekIndex);
    if (!record)
        lastError = GetLastError();
    return record;
}

CEOID DeviceDatabase::ReadCurrentRecord(WORD* propCount, BYTE** buffer, DWORD* bufferSize)
{
    *propCount = 0;
    *buffer = nullptr;
    *bufferSize = 0;
    // With no property list, every property of the current record is read, and the store grows
    // *buffer as needed.
    CEOID record = CeReadRecordProps(handle, CEDB_ALLOWREALLOC, propCount, nullptr, buffer, bufferSize);
    if (!record)
        lastError = GetLastError();
    return record;
}

WORD DeviceDatabase::RecordCount()
{
    CEOIDINFO info{};
    if (!CeOidGetInfo(objectId, &info) || info.wObjType != OBJTYPE_DATABASE) {
        lastError = GetLastError();
        return 0xFFFF;
    }
    return info.infDatabase.wNumRecords;
}
