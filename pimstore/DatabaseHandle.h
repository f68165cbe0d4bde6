// An open object-store database of the store, closed when the handle goes.
#pragma once

#include "objstore/ObjectStore.h"

namespace pimstore {

class DatabaseHandle {
public:
    DatabaseHandle() = default;
    DatabaseHandle(const DatabaseHandle&) = delete;
    DatabaseHandle& operator=(const DatabaseHandle&) = delete;
    ~DatabaseHandle() { Close(); }

    // Opens the database by name, creating it first when the device has none; *created
    // (optional) tells whether this call made it.
    bool OpenOrCreate(LPCWSTR name, DWORD type, DWORD flags, bool* created);
    void Close();
    bool IsOpen() const { return static_cast<bool>(handle_); }
    HANDLE Get() const { return handle_; }
    // How many records the database holds now; 0 when that cannot be told.
    DWORD RecordCount() const;

private:
    HANDLE handle_{};
    CEOID oid_ = 0;
};

}  // namespace pimstore
