// The databases of the store: their names, types, sort orders and modification times.
#pragma once

#include "objstore/ObjectStore.h"
#include "sqlite/Connection.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::objstore {

struct DatabaseRow {
    CEOID oid = 0;
    std::string name;  // UTF-8
    DWORD type = 0;
    std::vector<SORTORDERSPEC> sortOrders;
    ULONGLONG modified = 0;  // FILETIME ticks
};

struct DatabaseStats {
    DWORD records = 0;
    ULONGLONG bytes = 0;
    bool read = false;  // false: the store could not be read, the counts are not known
};

class DatabaseTable {
public:
    explicit DatabaseTable(sqlite::Connection& connection) : connection_(connection) {}

    // Inside a write transaction: adds the database under a new identifier (0 on failure).
    CEOID Create(const DatabaseRow& row);
    std::optional<DatabaseRow> FindByName(const std::string& name);
    std::optional<DatabaseRow> FindByOid(CEOID oid);
    std::vector<DatabaseRow> List();
    // Inside a write transaction: removes the database and its records.
    bool Delete(CEOID oid);
    bool Touch(CEOID oid, ULONGLONG modified);
    // The database's record count and bytes, kept with it (no walk through the records).
    DatabaseStats StatsOf(CEOID oid);
    // Inside a write transaction: counts records added (or removed) and bytes.
    bool AddStats(CEOID oid, LONGLONG records, LONGLONG bytes);

    // The device clock's time in FILETIME ticks, as databases keep their modification time.
    static ULONGLONG Now();

private:
    std::optional<DatabaseRow> FromStatement(sqlite::Statement& statement);

    sqlite::Connection& connection_;
};

}  // namespace platform::objstore
