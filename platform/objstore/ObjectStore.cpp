// The database calls of the object store: create, open, delete, object information, close.
// The record calls are in RecordCalls.cpp.
#include "objstore/ObjectStore.h"

#include "objstore/ChangeNotifier.h"
#include "objstore/DatabaseTable.h"
#include "objstore/OpenDatabase.h"
#include "objstore/RecordTable.h"
#include "sqlite/Transaction.h"

#include "core/DateTime.h"
#include "core/LastError.h"
#include "core/WideText.h"

#include <algorithm>

using namespace platform::objstore;
namespace sqlite = platform::sqlite;

namespace {

// Sets the last error and returns the given value, so each failure path is a single return.
template <class Result>
Result Fail(DWORD error, Result result)
{
    SetLastError(error);
    return result;
}

bool IsValidName(LPCWSTR name)
{
    // The name must fit with its terminator in CEDBASEINFO::szDbaseName, so a 32-character name is
    // rejected.
    return name && name[0] && wcslen(name) < CEDB_MAXDBASENAMELEN;
}

// A sort property has to be one of the database's sort orders (0 means creation order).
bool HasSortProperty(const DatabaseRow& row, CEPROPID property)
{
    return property == 0 || std::any_of(row.sortOrders.begin(), row.sortOrders.end(),
                                        [&](const SORTORDERSPEC& order) { return order.propid == property; });
}

void FillDatabaseInfo(const DatabaseRow& row, const DatabaseStats& stats, CEDBASEINFO* info)
{
    *info = CEDBASEINFO{};
    info->dwFlags = CEDB_VALIDNAME | CEDB_VALIDTYPE | CEDB_VALIDSORTSPEC | CEDB_VALIDMODTIME;
    CopyText(info->szDbaseName, CEDB_MAXDBASENAMELEN, platform::Utf8ToUtf16(row.name).c_str());
    info->dwDbaseType = row.type;
    // The counts saturate: 70000 records are reported as 65535, and sizes above 0xFFFFFFFF as
    // 0xFFFFFFFF.
    info->wNumRecords = static_cast<WORD>(std::min<DWORD>(stats.records, 0xFFFF));
    // FromStatement caps the sort orders at CEDB_MAXSORTORDER, so the copy below fits rgSortSpecs.
    info->wNumSortOrder = static_cast<WORD>(row.sortOrders.size());
    info->dwSize = static_cast<DWORD>(std::min<ULONGLONG>(stats.bytes, 0xFFFFFFFFull));
    info->ftLastModified = platform::TicksToFileTime(row.modified);
    std::copy(row.sortOrders.begin(), row.sortOrders.end(), info->rgSortSpecs);
}

}  // namespace

CEOID CeCreateDatabase(LPCWSTR name, DWORD type, WORD sortOrders, SORTORDERSPEC* sortSpecs)
{
    // The checks run before the store is acquired; sortSpecs may be null only with zero orders.
    if (!IsValidName(name) || sortOrders > CEDB_MAXSORTORDER || (sortOrders && !sortSpecs))
        return Fail(ERROR_INVALID_PARAMETER, CEOID{0});
    Store::Access access = Store::Instance().Acquire();
    if (!access.connection)
        return Fail(access.error, CEOID{0});
    DatabaseRow row;
    row.name = platform::Utf16ToUtf8(name);
    row.type = type;
    row.sortOrders.assign(sortSpecs, sortSpecs + sortOrders);
    row.modified = DatabaseTable::Now();
    sqlite::Transaction transaction(*access.connection, sqlite::Transaction::Kind::Write);
    DatabaseTable databases(*access.connection);
    // The name check and the insert run inside the one write transaction.
    if (!transaction.IsActive())
        return Fail(access.Failure(), CEOID{0});
    if (databases.FindByName(row.name))
        return Fail(ERROR_ALREADY_EXISTS, CEOID{0});
    CEOID oid = databases.Create(row);
    // A zero identifier is reported as ERROR_DISK_FULL; a failed commit reports the store's own
    // failure.
    if (!oid || !transaction.Commit())
        return Fail(oid ? access.Failure() : ERROR_DISK_FULL, CEOID{0});
    return oid;
}

HANDLE CeOpenDatabase(CEOID* oid, LPCWSTR name, CEPROPID sortProperty, DWORD flags, HWND notify)
{
    // A non-zero *oid wins, and then the name is ignored.
    if (!oid || (!*oid && !IsValidName(name)))
        return Fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    Store::Access access = Store::Instance().Acquire();
    if (!access.connection)
        return Fail(access.error, INVALID_HANDLE_VALUE);
    DatabaseTable databases(*access.connection);
    std::optional<DatabaseRow> row =
        *oid ? databases.FindByOid(*oid) : databases.FindByName(platform::Utf16ToUtf8(name));
    if (!row)
        return Fail(ERROR_FILE_NOT_FOUND, INVALID_HANDLE_VALUE);
    if (!HasSortProperty(*row, sortProperty))
        return Fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    auto database = std::make_shared<OpenDatabase>(row->oid, flags, notify, sortProperty, access.generation);
    HANDLE handle = OpenDatabase::Add(database);
    if (!handle)
        return Fail(ERROR_NOT_ENOUGH_MEMORY, INVALID_HANDLE_VALUE);
    // The journal position is read while the store access is held, so the new watch starts from
    // the current entry and is not sent older changes.
    if (notify)
        ChangeNotifier::Instance().Watch(handle.value, row->oid, notify, ChangeJournal(*access.connection).LastSequence(),
                                         access.generation);
    *oid = row->oid;
    // *oid is filled in only on success, so a failure leaves the caller's value as it was.
    return handle;
}

BOOL CeDeleteDatabase(CEOID database)
{
    // Declared outside the block so the notification is posted after the store access is released.
    JournalEntry change;
    {
        Store::Access access = Store::Instance().Acquire();
        if (!access.connection)
            return Fail(access.error, FALSE);
        sqlite::Transaction transaction(*access.connection, sqlite::Transaction::Kind::Write);
        if (!transaction.IsActive())
            return Fail(access.Failure(), FALSE);
        DatabaseTable databases(*access.connection);
        if (!databases.FindByOid(database))
            return Fail(ERROR_INVALID_PARAMETER, FALSE);
        // Both identifiers are the database's, as database-deletion notifications carry them.
        change = JournalEntry{0, database, database, DB_CEOID_DATABASE_DELETED, access.writer};
        // The deletion, its journal entry and the commit form one transaction, so other processes
        // see the entry exactly when the deletion has been committed.
        if (!databases.Delete(database) ||
            !ChangeJournal(*access.connection).Append(change.record, change.database, change.kind, change.writer) ||
            !transaction.Commit())
            return Fail(access.Failure(), FALSE);
        Store::Instance().BumpEpoch();
    }
    // This process's own windows are notified here, since Poll drops journal entries written by
    // this process.
    ChangeNotifier::Instance().Post(change);
    return TRUE;
}

BOOL CeOidGetInfo(CEOID oid, CEOIDINFO* info)
{
    if (!info || !oid)
        return Fail(ERROR_INVALID_PARAMETER, FALSE);
    Store::Access access = Store::Instance().Acquire();
    if (!access.connection)
        return Fail(access.error, FALSE);
    DatabaseTable databases(*access.connection);
    if (std::optional<DatabaseRow> row = databases.FindByOid(oid)) {
        *info = CEOIDINFO{};
        info->wObjType = OBJTYPE_DATABASE;
        FillDatabaseInfo(*row, databases.StatsOf(oid), &info->infDatabase);
        return TRUE;
    }
    // A zero parent is taken to mean the identifier names no record.
    if (CEOID parent = RecordTable(*access.connection).ParentOf(oid)) {
        *info = CEOIDINFO{};
        info->wObjType = OBJTYPE_RECORD;
        info->infRecord.oidParent = parent;
        return TRUE;
    }
    return Fail(ERROR_INVALID_PARAMETER, FALSE);
}

// FIXME: only database handles exist so far; other kinds of handle need their own close.
BOOL CloseHandle(HANDLE handle)
{
    std::shared_ptr<OpenDatabase> database = OpenDatabase::Remove(handle);
    if (!database)
        return Fail(ERROR_INVALID_HANDLE, FALSE);
    // Only handles opened with a notification window were registered with the notifier.
    if (database->NotifyWindow())
        ChangeNotifier::Instance().Unwatch(handle.value);
    return TRUE;
}
