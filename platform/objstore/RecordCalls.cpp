// The record calls of the object store: seek, read, write and delete records.
#include "objstore/ObjectStore.h"

#include "objstore/ChangeNotifier.h"
#include "objstore/DatabaseTable.h"
#include "objstore/ObjectIds.h"
#include "objstore/OpenDatabase.h"
#include "objstore/RecordBuffer.h"
#include "objstore/RecordTable.h"
#include "sqlite/Transaction.h"

#include "core/DateTime.h"
#include "core/LastError.h"

#include <algorithm>

using namespace platform::objstore;
namespace sqlite = platform::sqlite;

namespace {

// Records larger than this are refused; it keeps every size within 32 bits with room to spare.
constexpr size_t kMaxRecordBytes = 16u << 20;
// The journal is pruned every so many writes of a process.
constexpr unsigned kPruneEvery = 256;

template <class Result>
Result Fail(DWORD error, Result result)
{
    SetLastError(error);
    return result;
}

// The 0-based index that a seek asks for, or -1 when it points outside the records.
LONGLONG TargetIndex(DWORD seekType, DWORD value, ULONGLONG current, ULONGLONG count)
{
    LONGLONG offset = static_cast<LONG>(value);
    LONGLONG target = -1;
    switch (seekType) {
    case CEDB_SEEK_BEGINNING:
        target = static_cast<LONGLONG>(value);
        break;
    case CEDB_SEEK_CURRENT:
        target = static_cast<LONGLONG>(current) + offset;
        break;
    case CEDB_SEEK_END:
        // Counted backwards from the last record; either sign of the value is taken as
        // that distance.
        target = static_cast<LONGLONG>(count) - 1 - (offset < 0 ? -offset : offset);
        break;
    }
    return target >= 0 && static_cast<ULONGLONG>(target) < count ? target : -1;
}

bool HasProperty(const std::vector<StoredProperty>& properties, CEPROPID propid)
{
    return std::any_of(properties.begin(), properties.end(),
                       [&](const StoredProperty& p) { return p.propid == propid; });
}

// The listed properties, in the order asked, each taken from the record or marked missing
// (or, when the record's long properties were left out, marked long). Lists usually name
// properties in the order records keep them, so each search starts after the last match.
void SelectProperties(const std::vector<StoredProperty>& all, const CEPROPID* ids, WORD count, bool longLeftOut,
                      std::vector<StoredProperty>* selection)
{
    const WORD missing = CEDB_PROPNOTFOUND | (longLeftOut ? CEDB_PROPLONG : 0);
    selection->resize(count);
    size_t from = 0;
    for (WORD i = 0; i < count; ++i) {
        StoredProperty& property = (*selection)[i];
        property = StoredProperty{ids[i], nullptr, 0, missing};
        size_t at = from;
        for (size_t tried = 0; tried < all.size(); ++tried, ++at) {
            if (at == all.size())
                at = 0;
            if (all[at].propid == ids[i]) {
                property = all[at];
                from = at + 1;
                break;
            }
        }
    }
}

// Whether a read needs the record's large properties: all of them are asked for, or a
// listed one is not among the small ones (unless the caller wants short ones only).
bool NeedsLarge(const std::vector<StoredProperty>& small, const CEPROPID* ids, WORD count, DWORD flags)
{
    if (!ids)
        return true;
    if (flags & CEDB_SHORTONLY)
        return false;
    for (WORD i = 0; i < count; ++i)
        if (!HasProperty(small, ids[i]))
            return true;
    return false;
}

// Commits a change together with its journal entry and the database's modification time.
bool CommitChange(Store::Access& access, sqlite::Transaction& transaction, const JournalEntry& change)
{
    static unsigned writes = 0;
    sqlite::Connection& connection = *access.connection;
    ChangeJournal journal(connection);
    if (!journal.Append(change.record, change.database, change.kind, change.writer))
        return false;
    if (++writes % kPruneEvery == 0 && !journal.Prune())
        return false;
    if (!DatabaseTable(connection).Touch(change.database, DatabaseTable::Now()) || !transaction.Commit())
        return false;
    Store::Instance().BumpEpoch();
    return true;
}

CEOID WriteRecord(Store::Access& access, OpenDatabase& database, CEOID record, std::span<const CEPROPVAL> values,
                  JournalEntry* change)
{
    sqlite::Connection& connection = *access.connection;
    sqlite::Transaction transaction(connection, sqlite::Transaction::Kind::Write);
    if (!transaction.IsActive())
        return Fail(access.Failure(), CEOID{0});
    DatabaseTable databases(connection);
    if (!databases.FindByOid(database.Database()))
        return Fail(ERROR_INVALID_HANDLE, CEOID{0});
    RecordTable records(connection);
    StoredRecord old;
    std::vector<StoredProperty> properties;
    if (record) {
        if (!records.Read(database.Database(), record, &old))
            return Fail(ERROR_INVALID_PARAMETER, CEOID{0});
        // A record whose stored data cannot be decoded whole is left as it is for
        // inspection: merging into it would drop what cannot be read.
        if (!PropertyCodec::DecodeRecord(old.small, old.large, &properties))
            return Fail(ERROR_INVALID_DATA, CEOID{0});
    } else if (databases.StatsOf(database.Database()).records >= CEDB_MAXRECORDS) {
        return Fail(ERROR_DATABASE_FULL, CEOID{0});
    }
    PropertyCodec::Merge(&properties, values);
    StoredRecord stored;
    PropertyCodec::EncodeRecord(properties, &stored.small, &stored.large);
    if (RecordTable::BytesOf(stored) > kMaxRecordBytes)
        return Fail(ERROR_INVALID_PARAMETER, CEOID{0});
    CEOID oid = record ? record : ObjectIds(connection).Next();
    if (!oid)
        return Fail(ERROR_DISK_FULL, CEOID{0});
    bool written = record ? records.Update(database.Database(), oid, stored, RecordTable::BytesOf(old))
                          : records.Insert(database.Database(), oid, stored);
    *change = JournalEntry{0, oid, database.Database(), record ? DB_CEOID_CHANGED : DB_CEOID_CREATED, access.writer};
    if (!written || !CommitChange(access, transaction, *change))
        return Fail(access.Failure(), CEOID{0});
    return oid;
}

// The record at the handle's position, its small properties decoded into the handle's
// scratch space, and its large ones too when the read needs them. A batch in the cache
// serves the reads of a walk (RecordCache.h); what is read from the file is read in one
// transaction, so the small and large properties are of one version of the record.
CEOID ReadRecord(Store::Access& access, OpenDatabase& database, const CEPROPID* ids, WORD count, DWORD flags,
                 bool* longLeftOut)
{
    RecordCache& cache = database.Cache();
    std::optional<RecordCache::Hit> hit = cache.Find(database.Position(), Store::Instance().Epoch());
    std::vector<StoredProperty>& properties = database.Properties();
    // A record whose data is damaged reads as the properties that can be decoded.
    if (hit && hit->oid)
        PropertyCodec::Decode(hit->small, &properties);
    if (hit && (!hit->oid || !hit->hasLarge || !NeedsLarge(properties, ids, count, flags))) {
        *longLeftOut = hit->oid && hit->hasLarge;
        return hit->oid ? hit->oid : Fail(ERROR_NO_MORE_ITEMS, CEOID{0});
    }
    if (!Store::Instance().Revalidate(access))
        return Fail(ERROR_INVALID_HANDLE, CEOID{0});
    sqlite::Connection& connection = *access.connection;
    sqlite::Transaction transaction(connection, sqlite::Transaction::Kind::Read);
    if (!transaction.IsActive())
        return Fail(access.Failure(), CEOID{0});
    StoreVersion version = Store::Instance().VersionOf(connection);
    cache.Check(version);
    hit = cache.Find(database.Position(), version.ownWrites);
    if (!hit) {
        if (!RecordTable(connection).ReadBatch(database.Database(), database.Position(), &cache, version))
            return Fail(access.Failure(), CEOID{0});
        hit = cache.Find(database.Position(), version.ownWrites);
    }
    if (!hit || !hit->oid)
        return Fail(ERROR_NO_MORE_ITEMS, CEOID{0});
    PropertyCodec::Decode(hit->small, &properties);
    *longLeftOut = hit->hasLarge && !NeedsLarge(properties, ids, count, flags);
    if (hit->hasLarge && NeedsLarge(properties, ids, count, flags)) {
        std::vector<BYTE>& large = database.LargeBytes();
        if (!RecordTable(connection).ReadLarge(hit->oid, &large))
            return Fail(access.Failure(), CEOID{0});
        PropertyCodec::DecodeRecord(hit->small, large, &properties);
    }
    transaction.Commit();
    return hit->oid;
}

}  // namespace

// One transaction for the whole seek: its queries see one version of the store, and the
// seek locks the file once.
CEOID CeSeekDatabase(HANDLE handle, DWORD seekType, DWORD value, LPDWORD index)
{
    Store::Access access = Store::Instance().Acquire();
    std::shared_ptr<OpenDatabase> database = OpenDatabase::Resolve(handle, access);
    if (!database)
        return 0;
    sqlite::Transaction transaction(*access.connection, sqlite::Transaction::Kind::Read);
    if (!transaction.IsActive())
        return Fail(access.Failure(), CEOID{0});
    RecordTable records(*access.connection);
    RecordCache& cache = database->Cache();
    StoreVersion version = Store::Instance().VersionOf(*access.connection);
    cache.Check(version);
    CEOID found = 0;
    ULONGLONG foundIndex = 0;
    bool indexKnown = false;
    if (seekType == CEDB_SEEK_CEOID) {
        // The record is read with the seek, in its transaction, so that the read that
        // follows finds it in memory; and only the record found counts.
        std::optional<RecordCache::Hit> hit = cache.Find(value, version.ownWrites);
        if (!hit || hit->oid != value) {
            cache.ResetBatchSize(1);
            if (!records.ReadBatch(database->Database(), value, &cache, version))
                return Fail(access.Failure(), CEOID{0});
            hit = cache.Find(value, version.ownWrites);
        }
        if (!hit || hit->oid != value)
            return Fail(ERROR_INVALID_PARAMETER, CEOID{0});
        found = value;
    } else if (seekType == CEDB_SEEK_BEGINNING || seekType == CEDB_SEEK_CURRENT || seekType == CEDB_SEEK_END) {
        // A store that cannot be read is a failure, never an empty database.
        DatabaseStats stats = DatabaseTable(*access.connection).StatsOf(database->Database());
        if (!stats.read)
            return Fail(access.Failure(), CEOID{0});
        ULONGLONG current =
            seekType == CEDB_SEEK_CURRENT ? records.IndexOf(database->Database(), database->Position()) : 0;
        LONGLONG target = TargetIndex(seekType, value, current, stats.records);
        if (target < 0)
            return Fail(ERROR_NO_MORE_ITEMS, CEOID{0});
        bool failed = false;
        found = records.AtIndex(database->Database(), static_cast<ULONGLONG>(target), &failed);
        if (failed)
            return Fail(access.Failure(), CEOID{0});
        foundIndex = static_cast<ULONGLONG>(target);
        indexKnown = true;
    } else {
        // FIXME: the seeks by sort value (CEDB_SEEK_VALUE...) need sort orders, which are
        // not kept yet.
        return Fail(ERROR_NOT_SUPPORTED, CEOID{0});
    }
    if (!found)
        return Fail(ERROR_NO_MORE_ITEMS, CEOID{0});
    database->SetPosition(found);
    if (seekType != CEDB_SEEK_CEOID)
        cache.ResetBatchSize();
    // Telling the index of a record found by its identifier means counting the records
    // before it: that is done only for a caller that asks.
    if (index)
        *index = static_cast<DWORD>(indexKnown ? foundIndex : records.IndexOf(database->Database(), found));
    transaction.Commit();
    return found;
}

CEOID CeReadRecordProps(HANDLE handle, DWORD flags, LPWORD propCount, CEPROPID* propIds, LPBYTE* buffer,
                        LPDWORD bufferSize)
{
    if (!propCount || !buffer || !bufferSize || (propIds && *propCount == 0))
        return Fail(ERROR_INVALID_PARAMETER, CEOID{0});
    Store::Access access = Store::Instance().Acquire(Store::Check::Light);
    std::shared_ptr<OpenDatabase> database = OpenDatabase::Resolve(handle, access);
    if (!database)
        return 0;
    bool longLeftOut = false;
    CEOID oid = ReadRecord(access, *database, propIds, propIds ? *propCount : 0, flags, &longLeftOut);
    if (!oid)
        return 0;
    std::vector<StoredProperty>* properties = &database->Properties();
    if (propIds) {
        SelectProperties(*properties, propIds, *propCount, longLeftOut, &database->Selection());
        properties = &database->Selection();
    }
    if (properties->size() > 0xFFFF)
        properties->resize(0xFFFF);
    DWORD error = RecordBuffer::Deliver(*properties, flags & CEDB_ALLOWREALLOC, buffer, bufferSize);
    if (error != ERROR_SUCCESS)
        return Fail(error, CEOID{0});
    *propCount = static_cast<WORD>(properties->size());
    database->SetPosition(database->AutoIncrement() ? ULONGLONG{oid} + 1 : ULONGLONG{oid});
    return oid;
}

CEOID CeWriteRecordProps(HANDLE handle, CEOID record, WORD propCount, CEPROPVAL* values)
{
    if (propCount && !values)
        return Fail(ERROR_INVALID_PARAMETER, CEOID{0});
    std::span<const CEPROPVAL> list(values, propCount);
    if (!std::all_of(list.begin(), list.end(), PropertyCodec::IsWritable))
        return Fail(ERROR_INVALID_PARAMETER, CEOID{0});
    JournalEntry change;
    CEOID oid = 0;
    {
        Store::Access access = Store::Instance().Acquire();
        std::shared_ptr<OpenDatabase> database = OpenDatabase::Resolve(handle, access);
        if (!database)
            return 0;
        oid = WriteRecord(access, *database, record, list, &change);
    }
    if (oid)
        ChangeNotifier::Instance().Post(change);
    return oid;
}

BOOL CeDeleteRecord(HANDLE handle, CEOID record)
{
    JournalEntry change;
    {
        Store::Access access = Store::Instance().Acquire();
        std::shared_ptr<OpenDatabase> database = OpenDatabase::Resolve(handle, access);
        if (!database)
            return FALSE;
        sqlite::Connection& connection = *access.connection;
        sqlite::Transaction transaction(connection, sqlite::Transaction::Kind::Write);
        if (!transaction.IsActive())
            return Fail(access.Failure(), FALSE);
        RecordTable records(connection);
        if (!record || records.ParentOf(record) != database->Database())
            return Fail(ERROR_INVALID_PARAMETER, FALSE);
        change = JournalEntry{0, record, database->Database(), DB_CEOID_RECORD_DELETED, access.writer};
        if (!records.Delete(database->Database(), record) || !CommitChange(access, transaction, change))
            return Fail(access.Failure(), FALSE);
    }
    ChangeNotifier::Instance().Post(change);
    return TRUE;
}
