/*
 * Checks one device's store file for damage and inconsistency, returning each problem as a line of
 * text. Run opens a connection of its own to the file and runs SQLite's integrity check. Only when
 * that check completes does it compare the tables with one another: records against their
 * databases and large blobs, databases' names, sort orders and counts, and the next identifier
 * against those in use. ListDatabases instead reads through the process's shared Store.
 */
#include "objstore/StoreCheck.h"

#include "objstore/DatabaseTable.h"
#include "objstore/PropertyCodec.h"
#include "objstore/Store.h"
#include "objstore/StoreSchema.h"

#include "sqlite/DatabaseFile.h"

#include "core/WideText.h"

#include <cstdio>
#include <unistd.h>

namespace platform::objstore {

using sqlite::Statement;

namespace {

// The argument caps the report at 100 rows; a sound file yields the single row "ok".
constexpr const char kIntegrity[] = "PRAGMA integrity_check(100)";
constexpr const char kOrphans[] =
    "SELECT oid, db FROM ce_records WHERE db NOT IN (SELECT oid FROM ce_databases) ORDER BY oid LIMIT 100";
// Column 3 is 1 when the stored large size differs from the ce_large blob's length. IS NOT treats
// two NULLs as equal, so a NULL size with no blob gives 0, while a size of 40 with no blob, or a
// blob with a NULL size, gives 1.
constexpr const char kAllRecords[] =
    "SELECT ce_records.oid, ce_records.props, ce_large.props, ce_records.large IS NOT length(ce_large.props)"
    " FROM ce_records LEFT JOIN ce_large ON ce_large.oid = ce_records.oid ORDER BY ce_records.oid";
constexpr const char kLostLarge[] =
    "SELECT oid FROM ce_large WHERE oid NOT IN (SELECT oid FROM ce_records) ORDER BY oid LIMIT 100";
// The record count matters (it bounds the database); the bytes are only reported.
constexpr const char kCounts[] =
    "SELECT oid, records, (SELECT count(*) FROM ce_records WHERE db = ce_databases.oid) FROM ce_databases ORDER BY oid";
// coalesce counts an empty table as 0. A missing next_oid row reads as NULL, which Integer returns
// as 0, so it is always reported.
constexpr const char kIdentifiers[] =
    "SELECT (SELECT value FROM ce_meta WHERE key = 'next_oid'),"
    " max(coalesce((SELECT max(oid) FROM ce_records), 0), coalesce((SELECT max(oid) FROM ce_databases), 0))";
// The length of a NULL sort is NULL, read back as 0, which passes the sort check.
constexpr const char kDatabases[] = "SELECT oid, name, length(sort) FROM ce_databases ORDER BY oid";

std::string Hex(LONGLONG value)
{
    char text[24];
    // Prints at least eight hex digits; 24 bytes hold the 18 characters of a full 64-bit value
    // plus the terminator.
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(value));
    return text;
}

void CheckRecords(sqlite::Connection& connection, std::vector<std::string>* problems)
{
    Statement orphans = connection.Prepare(kOrphans);
    while (orphans.Step())
        problems->push_back("record " + Hex(orphans.Integer(0)) + " belongs to database " + Hex(orphans.Integer(1)) +
                            ", which does not exist");
    Statement records = connection.Prepare(kAllRecords);
    std::vector<StoredProperty> properties;
    while (records.Step()) {
        // properties is reused across rows; the count reported is however many properties
        // DecodeRecord left in it for this record.
        if (!PropertyCodec::DecodeRecord(records.Bytes(1), records.Bytes(2), &properties))
            problems->push_back("record " + Hex(records.Integer(0)) + " has damaged property data (" +
                                std::to_string(properties.size()) + " properties can be read)");
        if (records.Integer(3))
            problems->push_back("record " + Hex(records.Integer(0)) + " has long properties of another size than it says");
    }
    Statement lost = connection.Prepare(kLostLarge);
    while (lost.Step())
        problems->push_back("long properties are kept for record " + Hex(lost.Integer(0)) + ", which does not exist");
}

void CheckDatabases(sqlite::Connection& connection, std::vector<std::string>* problems)
{
    Statement databases = connection.Prepare(kDatabases);
    while (databases.Step()) {
        // The name's length is counted in UTF-16 units, the units compared with
        // CEDB_MAXDBASENAMELEN. An empty name, or one at or past that limit, is reported.
        std::u16string name = Utf8ToUtf16(databases.Text(1));
        if (name.empty() || name.size() >= CEDB_MAXDBASENAMELEN)
            problems->push_back("database " + Hex(databases.Integer(0)) + " has a name of " +
                                std::to_string(name.size()) + " characters");
        LONGLONG sort = databases.Integer(2);
        // The sort blob must hold whole SORTORDERSPEC entries and at most CEDB_MAXSORTORDER of
        // them. One and a half entries, or one more than the maximum, is reported.
        if (sort % static_cast<LONGLONG>(sizeof(SORTORDERSPEC)) != 0 ||
            sort > static_cast<LONGLONG>(CEDB_MAXSORTORDER * sizeof(SORTORDERSPEC)))
            problems->push_back("database " + Hex(databases.Integer(0)) + " has damaged sort orders");
    }
    Statement counts = connection.Prepare(kCounts);
    while (counts.Step()) {
        if (counts.Integer(1) != counts.Integer(2))
            problems->push_back("database " + Hex(counts.Integer(0)) + " counts " + std::to_string(counts.Integer(1)) +
                                " records but holds " + std::to_string(counts.Integer(2)));
    }
    Statement identifiers = connection.Prepare(kIdentifiers);
    // A failed step skips this comparison.
    if (identifiers.Step() && identifiers.Integer(0) <= identifiers.Integer(1))
        problems->push_back("the next object identifier " + Hex(identifiers.Integer(0)) +
                            " is not above the largest one in use, " + Hex(identifiers.Integer(1)));
}

}  // namespace

bool StoreCheck::ListDatabases(std::vector<DatabaseListing>* databases, std::string* error)
{
    // The list is cleared first, so a failure returns an empty list.
    databases->clear();
    Store::Access access = Store::Instance().Acquire();
    if (!access.connection) {
        *error = "the store cannot be opened";
        return false;
    }
    DatabaseTable table(*access.connection);
    for (const DatabaseRow& row : table.List())
        databases->push_back(DatabaseListing{row.oid, row.name, table.StatsOf(row.oid).records});
    return true;
}

std::vector<std::string> StoreCheck::Run(const std::string& deviceDirectory)
{
    std::vector<std::string> problems;
    std::string path = Store::StorePath(deviceDirectory);
    // No file at the path gives an empty list, the same as a store with no problems.
    if (access(path.c_str(), F_OK) != 0)
        return problems;
    StoreSchema schema;
    sqlite::Verdict verdict;
    std::unique_ptr<sqlite::DatabaseFile> file =
        sqlite::DatabaseFile::Open(path, StoreSchema::kKind, schema, &verdict, sqlite::DatabaseFile::Mode::AsItIs);
    if (!file) {
        if (verdict.kind == sqlite::Verdict::Kind::Damaged)
            return {"the store " + path + " " + verdict.reason};
        return {"the store " + path + " cannot be opened: error " + std::to_string(verdict.error)};
    }
    sqlite::Connection& connection = file->Db();
    Statement integrity = connection.Prepare(kIntegrity);
    while (integrity.Step()) {
        if (integrity.Text(0) != "ok")
            problems.push_back(std::string(integrity.Text(0)));
    }
    // A check that stops on an error discards the rows gathered so far and returns that error
    // alone, and the table checks do not run.
    if (!integrity.Done())
        return {"the store " + path + " cannot be checked: " + connection.ErrorMessage()};
    // The table checks run once the integrity check has completed, even if it reported problems.
    CheckRecords(connection, &problems);
    CheckDatabases(connection, &problems);
    return problems;
}

}  // namespace platform::objstore
