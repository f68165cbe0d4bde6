#include "pimstore/DatabaseHandle.h"

namespace pimstore {

// Another process may create the database between the failed open and the create; then
// the create fails and the second open finds that process's database.
bool DatabaseHandle::OpenOrCreate(LPCWSTR name, DWORD type, DWORD flags, bool* created)
{
    Close();
    if (created)
        *created = false;
    CEOID oid = 0;
    HANDLE handle = CeOpenDatabase(&oid, name, 0, flags, HWND{});
    if (handle == INVALID_HANDLE_VALUE) {
        bool made = CeCreateDatabase(name, type, 0, nullptr) != 0;
        oid = 0;
        handle = CeOpenDatabase(&oid, name, 0, flags, HWND{});
        if (handle == INVALID_HANDLE_VALUE)
            return false;
        if (created)
            *created = made;
    }
    handle_ = handle;
    oid_ = oid;
    return true;
}

void DatabaseHandle::Close()
{
    if (handle_)
        CloseHandle(handle_);
    handle_ = HANDLE{};
    oid_ = 0;
}

DWORD DatabaseHandle::RecordCount() const
{
    CEOIDINFO info{};
    if (!oid_ || !CeOidGetInfo(oid_, &info) || info.wObjType != OBJTYPE_DATABASE)
        return 0;
    return info.infDatabase.wNumRecords;
}

}  // namespace pimstore
