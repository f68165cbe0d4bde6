/*
 * Reads and writes the records held in ce_records. Each record keeps its small property blob in
 * its own row, and its large blob, when there is one, in a ce_large row with the same oid. The
 * large column of ce_records holds the large blob's byte count or NULL, so ReadBatch and size
 * lookups never touch ce_large. Insert, Update and Delete write the record row, then bring
 * ce_large in line through PutLarge, then adjust the database's record count and bytes through
 * DatabaseTable, stopping at the first step that fails.
 */
#include "objstore/RecordTable.h"

#include "objstore/DatabaseTable.h"

namespace platform::objstore {

using sqlite::Statement;

namespace {

constexpr const char kReadBatch[] =
    "SELECT oid, props, large FROM ce_records WHERE db = ?1 AND oid >= ?2 ORDER BY oid LIMIT ?3";
constexpr const char kRead[] =
    "SELECT ce_records.props, ce_large.props FROM ce_records LEFT JOIN ce_large ON ce_large.oid = ce_records.oid"
    " WHERE ce_records.oid = ?1 AND ce_records.db = ?2";
constexpr const char kReadLarge[] = "SELECT props FROM ce_large WHERE oid = ?1";
constexpr const char kParent[] = "SELECT db FROM ce_records WHERE oid = ?1";
constexpr const char kAtIndex[] = "SELECT oid FROM ce_records WHERE db = ?1 ORDER BY oid LIMIT 1 OFFSET ?2";
constexpr const char kIndexOf[] = "SELECT count(*) FROM ce_records WHERE db = ?1 AND oid < ?2";
constexpr const char kInsert[] = "INSERT INTO ce_records(oid, db, props, large) VALUES(?1, ?2, ?3, ?4)";
constexpr const char kUpdate[] = "UPDATE ce_records SET props = ?2, large = ?3 WHERE oid = ?1";
constexpr const char kPutLarge[] = "INSERT OR REPLACE INTO ce_large(oid, props) VALUES(?1, ?2)";
constexpr const char kDropLarge[] = "DELETE FROM ce_large WHERE oid = ?1";
constexpr const char kSizeOf[] = "SELECT length(props) + coalesce(large, 0) FROM ce_records WHERE oid = ?1";
constexpr const char kDelete[] = "DELETE FROM ce_records WHERE oid = ?1";

// Identifiers fit in 32 bits; a position past every record is kept as a larger number.
LONGLONG Clamp(ULONGLONG value)
{
    // A value above the largest signed 64-bit number would turn negative when bound. Capping keeps
    // such a position past every record: from = 0xFFFFFFFFFFFFFFFF becomes 0x7FFFFFFFFFFFFFFF, and
    // oid >= that finds nothing.
    return static_cast<LONGLONG>(value > 0x7FFFFFFFFFFFFFFFull ? 0x7FFFFFFFFFFFFFFFull : value);
}

// The size of the long properties, NULL when there are none.
void BindLargeSize(Statement& statement, int index, const std::vector<BYTE>& large)
{
    // An empty vector stands for no large properties, so the column gets NULL rather than 0;
    // ReadBatch reads any non-NULL value as having large properties.
    if (large.empty())
        statement.BindNull(index);
    else
        statement.Bind(index, static_cast<LONGLONG>(large.size()));
}

}  // namespace

bool RecordTable::ReadBatch(CEOID database, ULONGLONG from, RecordCache* cache, const StoreVersion& version)
{
    Statement statement = connection_.Prepare(kReadBatch);
    size_t limit = cache->BatchSize();
    statement.Bind(1, database).Bind(2, Clamp(from)).Bind(3, static_cast<LONGLONG>(limit));
    // Begin comes before the first step, so the cache is tied to from and version even when no row
    // comes back.
    cache->Begin(from, version);
    size_t rows = 0;
    for (; statement.Step(); ++rows)
        cache->Add(static_cast<CEOID>(statement.Integer(0)), statement.Bytes(1), !statement.IsNull(2));
    // A step that ended in an error rather than after the last row returns here, and End is never
    // called for this batch.
    if (!statement.Done())
        return false;
    // Fewer rows than asked means the database ended inside this batch. With a batch size of 64,
    // 10 rows give End(true), while exactly 64 rows give false even if none follow.
    cache->End(rows < limit);
    return true;
}

bool RecordTable::Read(CEOID database, CEOID record, StoredRecord* stored)
{
    Statement statement = connection_.Prepare(kRead);
    // kRead numbers the record first and the database second, the reverse of the argument order.
    statement.Bind(1, record).Bind(2, database);
    // False both when the database has no such record and when the step fails.
    if (!statement.Step())
        return false;
    std::span<const BYTE> small = statement.Bytes(0);
    // The LEFT JOIN yields NULL here for a record without a ce_large row; Bytes turns that into an
    // empty span, and so into an empty large vector.
    std::span<const BYTE> large = statement.Bytes(1);
    stored->small.assign(small.begin(), small.end());
    stored->large.assign(large.begin(), large.end());
    return true;
}

bool RecordTable::ReadLarge(CEOID record, std::vector<BYTE>* large)
{
    Statement statement = connection_.Prepare(kReadLarge);
    statement.Bind(1, record);
    if (!statement.Step())
        return false;
    std::span<const BYTE> bytes = statement.Bytes(0);
    large->assign(bytes.begin(), bytes.end());
    return true;
}

CEOID RecordTable::ParentOf(CEOID record)
{
    Statement statement = connection_.Prepare(kParent);
    statement.Bind(1, record);
    // 0 also results from a failed step, so a read error looks like a missing record.
    return statement.Step() ? static_cast<CEOID>(statement.Integer(0)) : 0;
}

CEOID RecordTable::AtIndex(CEOID database, ULONGLONG index, bool* failed)
{
    Statement statement = connection_.Prepare(kAtIndex);
    statement.Bind(1, database).Bind(2, Clamp(index));
    bool row = statement.Step();
    *failed = !row && !statement.Done();
    return row ? static_cast<CEOID>(statement.Integer(0)) : 0;
}

ULONGLONG RecordTable::IndexOf(CEOID database, ULONGLONG oid)
{
    Statement statement = connection_.Prepare(kIndexOf);
    statement.Bind(1, database).Bind(2, Clamp(oid));
    // Counting smaller oids gives the position of the first record at or after oid: with records
    // 0x10, 0x20 and 0x30, oid 0x25 gives 2. A failed step also returns 0.
    return statement.Step() ? static_cast<ULONGLONG>(statement.Integer(0)) : 0;
}

bool RecordTable::Insert(CEOID database, CEOID record, const StoredRecord& stored)
{
    Statement statement = connection_.Prepare(kInsert);
    statement.Bind(1, record).Bind(2, database).Bind(3, std::span<const BYTE>(stored.small));
    BindLargeSize(statement, 4, stored.large);
    // The result of Step is read through Done, and the && chain leaves ce_large and the stats
    // untouched when the insert fails.
    statement.Step();
    return statement.Done() && PutLarge(record, stored.large) &&
           DatabaseTable(connection_).AddStats(database, 1, static_cast<LONGLONG>(BytesOf(stored)));
}

bool RecordTable::Update(CEOID database, CEOID record, const StoredRecord& stored, ULONGLONG oldBytes)
{
    Statement statement = connection_.Prepare(kUpdate);
    statement.Bind(1, record).Bind(2, std::span<const BYTE>(stored.small));
    BindLargeSize(statement, 3, stored.large);
    statement.Step();
    // The difference is signed, so shrinking a record lowers the total: an old size of 120 bytes
    // and a new one of 100 give -20.
    LONGLONG change = static_cast<LONGLONG>(BytesOf(stored)) - static_cast<LONGLONG>(oldBytes);
    return statement.Done() && PutLarge(record, stored.large) && DatabaseTable(connection_).AddStats(database, 0, change);
}

bool RecordTable::PutLarge(CEOID record, const std::vector<BYTE>& large)
{
    // An empty vector deletes any ce_large row, so a record that loses its large properties leaves
    // no blob behind.
    Statement statement = connection_.Prepare(large.empty() ? kDropLarge : kPutLarge);
    statement.Bind(1, record);
    if (!large.empty())
        statement.Bind(2, std::span<const BYTE>(large));
    statement.Step();
    return statement.Done();
}

bool RecordTable::Delete(CEOID database, CEOID record)
{
    LONGLONG bytes = 0;
    {
        Statement size = connection_.Prepare(kSizeOf);
        size.Bind(1, record);
        if (!size.Step())
            return false;
        // The size is read before the delete, while the row still exists. length(props) plus the
        // stored large count equals BytesOf as Insert and Update recorded it.
        bytes = size.Integer(0);
    }
    Statement statement = connection_.Prepare(kDelete);
    statement.Bind(1, record).Step();
    // PutLarge with an empty vector removes the ce_large row. The stats then drop by one record
    // and by the bytes read above.
    return statement.Done() && PutLarge(record, {}) && DatabaseTable(connection_).AddStats(database, -1, -bytes);
}

}  // namespace platform::objstore
