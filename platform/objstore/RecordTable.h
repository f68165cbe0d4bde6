// The records of the store's databases, in creation order (the order of their identifiers),
// each with its properties in one blob.
#pragma once

#include "objstore/RecordCache.h"
#include "sqlite/Connection.h"

#include <vector>

namespace platform::objstore {

class RecordTable {
public:
    explicit RecordTable(sqlite::Connection& connection) : connection_(connection) {}

    // Reads the records at and after from, as many as the cache's batch size, into the
    // cache. False when the store fails.
    bool ReadBatch(CEOID database, ULONGLONG from, RecordCache* cache, ULONGLONG epoch, ULONGLONG nowMs);
    // The properties of one record of the database; false when it has no such record.
    bool Read(CEOID database, CEOID record, std::vector<BYTE>* blob);
    // The database that holds a record, 0 when no record has that identifier.
    CEOID ParentOf(CEOID record);

    // Positions: the record at a 0-based index, and the index of the first record whose
    // identifier is at least oid (the number of records before it).
    CEOID AtIndex(CEOID database, ULONGLONG index);
    ULONGLONG IndexOf(CEOID database, ULONGLONG oid);
    ULONGLONG Count(CEOID database);

    // Inside a write transaction.
    bool Insert(CEOID database, CEOID record, std::span<const BYTE> blob);
    bool Update(CEOID record, std::span<const BYTE> blob);
    bool Delete(CEOID record);

private:
    sqlite::Connection& connection_;
};

}  // namespace platform::objstore
