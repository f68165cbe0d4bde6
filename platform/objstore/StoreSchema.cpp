#include "objstore/StoreSchema.h"

#include "sqlite/Transaction.h"

#include <sqlite3.h>

#include <string>

namespace platform::objstore {

using sqlite::Statement;
using sqlite::Verdict;

namespace {

constexpr const char kCountTables[] =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table'"
    " AND name IN ('ce_meta', 'ce_databases', 'ce_records', 'ce_journal')";
constexpr int kTables = 4;

}  // namespace

// Nothing is written here: opening a sound store, even on a full disk, needs no write.
Verdict StoreSchema::Check(sqlite::Connection& db, bool* missing)
{
    Statement tables = db.Prepare(kCountTables);
    if (!tables.Step())
        return Verdict::FromResult(tables.Result(), "cannot be read as a database", false);
    *missing = tables.Integer(0) != kTables;
    if (*missing)
        return Verdict::Sound();
    // A column that is not there fails the preparation with a plain error.
    Statement probe = db.Prepare(kProbeSchema);
    if (!probe.IsValid() && probe.Result() == SQLITE_ERROR)
        return Verdict::Damaged("has object-store tables of another shape (" + db.ErrorMessage() + ")");
    if (!probe.Step())
        return Verdict::FromResult(probe.Result(), "cannot be read as a database", false);
    if (probe.Integer(0) != 1)
        return Verdict::Damaged("has no next object identifier");
    return Verdict::Sound();
}

Verdict StoreSchema::Create(sqlite::Connection& db)
{
    sqlite::Transaction transaction(db, sqlite::Transaction::Kind::Write);
    if (!transaction.IsActive())
        return Verdict::FromResult(transaction.BeginResult(), "cannot be written", true);
    if (!db.Execute(kCreateSchema) || !transaction.Commit())
        return Verdict::FromResult(db.LastResult(), "cannot take the object-store tables", true);
    return Verdict::Sound();
}

}  // namespace platform::objstore
