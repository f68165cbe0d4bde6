#include "objstore/RecordTable.h"

namespace platform::objstore {

using sqlite::Statement;

namespace {

constexpr const char kReadBatch[] =
    "SELECT oid, props FROM ce_records WHERE db = ?1 AND oid >= ?2 ORDER BY oid LIMIT ?3";
constexpr const char kRead[] = "SELECT props FROM ce_records WHERE oid = ?1 AND db = ?2";
constexpr const char kParent[] = "SELECT db FROM ce_records WHERE oid = ?1";
constexpr const char kAtIndex[] = "SELECT oid FROM ce_records WHERE db = ?1 ORDER BY oid LIMIT 1 OFFSET ?2";
constexpr const char kIndexOf[] = "SELECT count(*) FROM ce_records WHERE db = ?1 AND oid < ?2";
constexpr const char kCount[] = "SELECT count(*) FROM ce_records WHERE db = ?1";
constexpr const char kInsert[] = "INSERT INTO ce_records(oid, db, props) VALUES(?1, ?2, ?3)";
constexpr const char kUpdate[] = "UPDATE ce_records SET props = ?2 WHERE oid = ?1";
constexpr const char kDelete[] = "DELETE FROM ce_records WHERE oid = ?1";

// Identifiers fit in 32 bits; a position past every record is kept as a larger number.
LONGLONG Clamp(ULONGLONG value)
{
    return static_cast<LONGLONG>(value > 0x7FFFFFFFFFFFFFFFull ? 0x7FFFFFFFFFFFFFFFull : value);
}

}  // namespace

bool RecordTable::ReadBatch(CEOID database, ULONGLONG from, RecordCache* cache, ULONGLONG epoch, ULONGLONG nowMs)
{
    Statement statement = connection_.Prepare(kReadBatch);
    size_t limit = cache->BatchSize();
    statement.Bind(1, database).Bind(2, Clamp(from)).Bind(3, static_cast<LONGLONG>(limit));
    cache->Begin(from, epoch, nowMs);
    size_t rows = 0;
    for (; statement.Step(); ++rows)
        cache->Add(static_cast<CEOID>(statement.Integer(0)), statement.Bytes(1));
    if (!statement.Done())
        return false;
    cache->End(rows < limit);
    return true;
}

bool RecordTable::Read(CEOID database, CEOID record, std::vector<BYTE>* blob)
{
    Statement statement = connection_.Prepare(kRead);
    statement.Bind(1, record).Bind(2, database);
    if (!statement.Step())
        return false;
    std::span<const BYTE> bytes = statement.Bytes(0);
    blob->assign(bytes.begin(), bytes.end());
    return true;
}

CEOID RecordTable::ParentOf(CEOID record)
{
    Statement statement = connection_.Prepare(kParent);
    statement.Bind(1, record);
    return statement.Step() ? static_cast<CEOID>(statement.Integer(0)) : 0;
}

CEOID RecordTable::AtIndex(CEOID database, ULONGLONG index)
{
    Statement statement = connection_.Prepare(kAtIndex);
    statement.Bind(1, database).Bind(2, Clamp(index));
    return statement.Step() ? static_cast<CEOID>(statement.Integer(0)) : 0;
}

ULONGLONG RecordTable::IndexOf(CEOID database, ULONGLONG oid)
{
    Statement statement = connection_.Prepare(kIndexOf);
    statement.Bind(1, database).Bind(2, Clamp(oid));
    return statement.Step() ? static_cast<ULONGLONG>(statement.Integer(0)) : 0;
}

ULONGLONG RecordTable::Count(CEOID database)
{
    Statement statement = connection_.Prepare(kCount);
    statement.Bind(1, database);
    return statement.Step() ? static_cast<ULONGLONG>(statement.Integer(0)) : 0;
}

bool RecordTable::Insert(CEOID database, CEOID record, std::span<const BYTE> blob)
{
    Statement statement = connection_.Prepare(kInsert);
    statement.Bind(1, record).Bind(2, database).Bind(3, blob).Step();
    return statement.Done();
}

bool RecordTable::Update(CEOID record, std::span<const BYTE> blob)
{
    Statement statement = connection_.Prepare(kUpdate);
    statement.Bind(1, record).Bind(2, blob).Step();
    return statement.Done();
}

bool RecordTable::Delete(CEOID record)
{
    Statement statement = connection_.Prepare(kDelete);
    statement.Bind(1, record).Step();
    return statement.Done();
}

}  // namespace platform::objstore
