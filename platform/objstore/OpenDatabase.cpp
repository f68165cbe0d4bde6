/*
 * Keeps each opening of a database in a process-wide handle table of the database kind. Add
 * registers an opening and returns its handle, Resolve looks one up for a call, and Remove takes
 * it out and hands the opening back.
 */
#include "objstore/OpenDatabase.h"

#include "core/HandleTable.h"
#include "core/LastError.h"

namespace platform::objstore {

namespace {

const TypedHandles<OpenDatabase, HANDLE> kHandles(HandleKind::Database);

}  // namespace

HANDLE OpenDatabase::Add(std::shared_ptr<OpenDatabase> database)
{
    return kHandles.Add(std::move(database));
}

std::shared_ptr<OpenDatabase> OpenDatabase::Resolve(HANDLE handle, const Store::Access& access)
{
    // Without a connection the call fails with the error that access carries.
    if (!access.connection) {
        SetLastError(access.error);
        return nullptr;
    }
    std::shared_ptr<OpenDatabase> database = kHandles.Get(handle);
    // An opening made under another store generation is refused as invalid, even while the table
    // still holds it.
    if (!database || database->generation_ != access.generation) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return database;
}

std::shared_ptr<OpenDatabase> OpenDatabase::Remove(HANDLE handle)
{
    return kHandles.Remove(handle);
}

}  // namespace platform::objstore
