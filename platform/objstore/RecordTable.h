// The records of the store's databases, in creation order (the order of their identifiers),
// each with its small properties in one blob and its large ones, if any, in another, kept
// apart (PropertyCodec, StoreSchema).
#pragma once

#include "objstore/RecordCache.h"
#include "sqlite/Connection.h"

#include <vector>

namespace platform::objstore {

// A record as stored.
struct StoredRecord {
    std::vector<BYTE> small;
    std::vector<BYTE> large;  // empty: the record has no large properties
};

class RecordTable {
public:
    explicit RecordTable(sqlite::Connection& connection) : connection_(connection) {}

    // Reads the small properties of the records at and after from, as many as the cache's
    // batch size, into the cache. False when the store fails.
    bool ReadBatch(CEOID database, ULONGLONG from, RecordCache* cache, const StoreVersion& version);
    // One record of the database; false when it has no such record.
    bool Read(CEOID database, CEOID record, StoredRecord* stored);
    // The large properties of a record; false when there is no such record.
    bool ReadLarge(CEOID record, std::vector<BYTE>* large);
    // The database that holds a record, 0 when no record has that identifier.
    CEOID ParentOf(CEOID record);

    // Positions: the record at a 0-based index, and the index of the first record whose
    // identifier is at least oid (the number of records before it). Both count records, so
    // their cost grows with the database.
    // 0 when there is no record at the index; *failed tells a store that could not be read.
    CEOID AtIndex(CEOID database, ULONGLONG index, bool* failed);
    ULONGLONG IndexOf(CEOID database, ULONGLONG oid);

    // Inside a write transaction. They keep the database's record count and bytes.
    bool Insert(CEOID database, CEOID record, const StoredRecord& stored);
    bool Update(CEOID database, CEOID record, const StoredRecord& stored, ULONGLONG oldBytes);
    bool Delete(CEOID database, CEOID record);

    static ULONGLONG BytesOf(const StoredRecord& stored) { return stored.small.size() + stored.large.size(); }

private:
    // Keeps the record's large properties, or drops them when there are none.
    bool PutLarge(CEOID record, const std::vector<BYTE>& large);

    sqlite::Connection& connection_;
};

}  // namespace platform::objstore
