// A handle on one object-store database: open by name, seek to the first record, read the
// current record, count records. Every failing call leaves the platform's error in lastError.
#pragma once

#include "objstore/ObjectStore.h"

class DeviceDatabase {
public:
    DeviceDatabase() = default;
    ~DeviceDatabase() { Close(); }
    DeviceDatabase(const DeviceDatabase&) = delete;
    DeviceDatabase& operator=(const DeviceDatabase&) = delete;

    // The platform posts its change notifications for the database to `notify`.
    HANDLE Open(const WCHAR* name, DWORD flags, HWND notify);
    void Close();
    CEOID SeekToFirst();
    // The store allocates *buffer; the caller frees a non-null one with LocalFree.
    CEOID ReadCurrentRecord(WORD* propCount, BYTE** buffer, DWORD* bufferSize);
    // 0xFFFF when the database information cannot be read.
    WORD RecordCount();

    HANDLE handle = nullptr;
    CEOID objectId = 0;
    DWORD seekIndex = 0;
    DWORD lastError = 0;
};
