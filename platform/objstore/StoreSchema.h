// The tables of the object store inside the device's store file. Their names carry a
// prefix so the file can hold other tables of the device beside them.
#pragma once

#include "sqlite/DatabaseSchema.h"

namespace platform::objstore {

// ce_meta holds the next object identifier: identifiers are handed out from one counter for
// databases and records and never reused, not even after a deletion (see OidCeiling for
// after a loss of the file).
// ce_databases keeps, besides each database's description, its record count and the bytes
// its records take, so that neither needs a walk through the records.
// ce_records keeps each record's short properties in one compact blob (see PropertyCodec);
// its long strings and blobs, when it has any, are in ce_large, and ce_records.large tells
// their size. So the records' rows stay small and a read that asks only for short
// properties never touches the long ones.
// ce_journal lists every change for the other processes' notifications; AUTOINCREMENT keeps
// its sequence numbers rising even after old entries are pruned.
inline constexpr const char kCreateSchema[] =
    "CREATE TABLE IF NOT EXISTS ce_meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO ce_meta(key, value) VALUES('next_oid', 65537);"
    "CREATE TABLE IF NOT EXISTS ce_databases(oid INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    " type INTEGER NOT NULL, sort BLOB NOT NULL, modified INTEGER NOT NULL,"
    " records INTEGER NOT NULL DEFAULT 0, bytes INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS ce_records(oid INTEGER PRIMARY KEY, db INTEGER NOT NULL, props BLOB NOT NULL,"
    " large INTEGER);"
    "CREATE INDEX IF NOT EXISTS ce_records_by_db ON ce_records(db);"
    "CREATE TABLE IF NOT EXISTS ce_large(oid INTEGER PRIMARY KEY, props BLOB NOT NULL);"
    "CREATE TABLE IF NOT EXISTS ce_journal(seq INTEGER PRIMARY KEY AUTOINCREMENT, record INTEGER NOT NULL,"
    " db INTEGER NOT NULL, kind INTEGER NOT NULL, writer INTEGER NOT NULL, at INTEGER NOT NULL);";

// Reads every column the store uses, so a file whose tables have other shapes is noticed
// when it is opened, not in the middle of a call.
inline constexpr const char kProbeSchema[] =
    "SELECT (SELECT count(*) FROM ce_meta WHERE key = 'next_oid'),"
    " (SELECT count(*) FROM (SELECT oid, name, type, sort, modified, records, bytes FROM ce_databases LIMIT 1)),"
    " (SELECT count(*) FROM (SELECT oid, db, props, large FROM ce_records LIMIT 1)),"
    " (SELECT count(*) FROM (SELECT oid, props FROM ce_large LIMIT 1)),"
    " (SELECT count(*) FROM (SELECT seq, record, db, kind, writer, at FROM ce_journal LIMIT 1))";

class StoreSchema : public sqlite::DatabaseSchema {
public:
    static constexpr sqlite::DatabaseKind kKind = {"objstore", "store", "PRAGMA quick_check(1)"};

    // A store of the first layout (without the counts and the large column) is sound: its
    // missing columns are added when it is opened.
    sqlite::Verdict Check(sqlite::Connection& db, bool* missing) override;
    sqlite::Verdict Create(sqlite::Connection& db) override;
};

}  // namespace platform::objstore
