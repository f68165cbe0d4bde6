/*
 * Keeps the store's table of databases in SQL. Most methods prepare one statement on the shared
 * connection, bind an identifier or name, step it, and take Done() as success. FromStatement turns
 * one result row into a DatabaseRow and serves FindByName, FindByOid and List. Create draws its
 * identifier from ObjectIds, and Delete clears large values, then records, then the database row.
 * Record and byte counts are kept as columns that AddStats adjusts and StatsOf reads, so no method
 * walks the records.
 */
#include "objstore/DatabaseTable.h"

#include "objstore/ObjectIds.h"

#include "core/DateTime.h"

#include <algorithm>
#include <cstring>

namespace platform::objstore {

using sqlite::Statement;

namespace {

constexpr const char kInsert[] = "INSERT INTO ce_databases(oid, name, type, sort, modified) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char kByName[] = "SELECT oid, name, type, sort, modified FROM ce_databases WHERE name = ?1";
constexpr const char kByOid[] = "SELECT oid, name, type, sort, modified FROM ce_databases WHERE oid = ?1";
constexpr const char kAll[] = "SELECT oid, name, type, sort, modified FROM ce_databases ORDER BY oid";
constexpr const char kDeleteLarge[] =
    "DELETE FROM ce_large WHERE oid IN (SELECT oid FROM ce_records WHERE db = ?1)";
constexpr const char kDeleteRecords[] = "DELETE FROM ce_records WHERE db = ?1";
constexpr const char kDelete[] = "DELETE FROM ce_databases WHERE oid = ?1";
constexpr const char kTouch[] = "UPDATE ce_databases SET modified = ?2 WHERE oid = ?1";
constexpr const char kStats[] = "SELECT records, bytes FROM ce_databases WHERE oid = ?1";
constexpr const char kAddStats[] = "UPDATE ce_databases SET records = records + ?2, bytes = bytes + ?3 WHERE oid = ?1";

}  // namespace

CEOID DatabaseTable::Create(const DatabaseRow& row)
{
    // A zero identifier means the counter is used up or the store failed, and nothing is inserted
    // then.
    CEOID oid = ObjectIds(connection_).Next();
    if (!oid)
        return 0;
    // The sort orders are stored as the bytes of the SORTORDERSPEC array, so two orders take 2 *
    // sizeof(SORTORDERSPEC) bytes.
    std::span<const BYTE> sort(reinterpret_cast<const BYTE*>(row.sortOrders.data()),
                               row.sortOrders.size() * sizeof(SORTORDERSPEC));
    Statement insert = connection_.Prepare(kInsert);
    // The time is bound as signed; FromStatement casts it back to ULONGLONG.
    insert.Bind(1, oid).Bind(2, row.name).Bind(3, row.type).Bind(4, sort).Bind(5, static_cast<LONGLONG>(row.modified));
    insert.Step();
    return insert.Done() ? oid : 0;
}

// The sort orders are kept as the raw SORTORDERSPEC array; a column of any other size is
// read as whole entries only.
std::optional<DatabaseRow> DatabaseTable::FromStatement(Statement& statement)
{
    // Both no row and a failed step give nullopt, so callers cannot tell a missing database from a
    // store error.
    if (!statement.Step())
        return std::nullopt;
    DatabaseRow row;
    row.oid = static_cast<CEOID>(statement.Integer(0));
    row.name = std::string(statement.Text(1));
    row.type = static_cast<DWORD>(statement.Integer(2));
    std::span<const BYTE> sort = statement.Bytes(3);
    // A column 2.5 entries long yields 2 entries and drops the tail. The cap at CEDB_MAXSORTORDER
    // keeps the copy into CEDBASEINFO::rgSortSpecs in bounds.
    size_t count = std::min<size_t>(sort.size() / sizeof(SORTORDERSPEC), CEDB_MAXSORTORDER);
    row.sortOrders.resize(count);
    if (count)
        std::memcpy(row.sortOrders.data(), sort.data(), count * sizeof(SORTORDERSPEC));
    row.modified = static_cast<ULONGLONG>(statement.Integer(4));
    return row;
}

std::optional<DatabaseRow> DatabaseTable::FindByName(const std::string& name)
{
    Statement statement = connection_.Prepare(kByName);
    statement.Bind(1, name);
    return FromStatement(statement);
}

std::optional<DatabaseRow> DatabaseTable::FindByOid(CEOID oid)
{
    Statement statement = connection_.Prepare(kByOid);
    statement.Bind(1, oid);
    return FromStatement(statement);
}

std::vector<DatabaseRow> DatabaseTable::List()
{
    std::vector<DatabaseRow> rows;
    Statement statement = connection_.Prepare(kAll);
    // Each call steps once more, so the list ends at the first step without a row, including a
    // failed one.
    while (std::optional<DatabaseRow> row = FromStatement(statement))
        rows.push_back(std::move(*row));
    return rows;
}

bool DatabaseTable::Delete(CEOID oid)
{
    // Large values are found through ce_records, so they must go before the record rows do.
    Statement large = connection_.Prepare(kDeleteLarge);
    large.Bind(1, oid).Step();
    if (!large.Done())
        return false;
    Statement records = connection_.Prepare(kDeleteRecords);
    records.Bind(1, oid).Step();
    if (!records.Done())
        return false;
    Statement database = connection_.Prepare(kDelete);
    database.Bind(1, oid).Step();
    // Done is true even when no row matched, so a missing identifier still reports success.
    return database.Done();
}

bool DatabaseTable::Touch(CEOID oid, ULONGLONG modified)
{
    Statement statement = connection_.Prepare(kTouch);
    statement.Bind(1, oid).Bind(2, static_cast<LONGLONG>(modified)).Step();
    return statement.Done();
}

DatabaseStats DatabaseTable::StatsOf(CEOID oid)
{
    DatabaseStats stats;
    Statement statement = connection_.Prepare(kStats);
    statement.Bind(1, oid);
    // When no row comes back, Done separates an absent database (read true, counts zero) from a
    // failed read.
    if (statement.Step()) {
        // The counts are outside input too: a negative one reads as none.
        stats.records = static_cast<DWORD>(std::clamp<LONGLONG>(statement.Integer(0), 0, 0xFFFFFFFF));
        stats.bytes = static_cast<ULONGLONG>(std::max<LONGLONG>(statement.Integer(1), 0));
        stats.read = true;
    } else {
        stats.read = statement.Done();
    }
    return stats;
}

bool DatabaseTable::AddStats(CEOID oid, LONGLONG records, LONGLONG bytes)
{
    Statement statement = connection_.Prepare(kAddStats);
    statement.Bind(1, oid).Bind(2, records).Bind(3, bytes).Step();
    return statement.Done();
}

}  // namespace platform::objstore

namespace platform::objstore {

ULONGLONG DatabaseTable::Now()
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    // The FILETIME starts zeroed, so a failed conversion leaves zero instead of stack contents.
    FILETIME time{};
    SystemTimeToFileTime(&now, &time);
    return FileTimeToTicks(time);
}

}  // namespace platform::objstore
